// Prints the words jiri takes, for the shell completion made at build time:
// a line of activities (the almanac's words, then the everyday ones) and a
// line of the twelve animals, each blank-separated. From the tables the
// program itself resolves them with, so the completion cannot drift.
#include <iostream>
#include <utility>

#include "almanac/JiriSearch.h"

int main() {
  using namespace tongshu::almanac;
  const char* gap = "";
  for (const std::string_view word : kAlmanacActivities) std::cout << std::exchange(gap, " ") << word;
  for (const EverydayWord& everyday : kEverydayWords) std::cout << ' ' << everyday.word;
  std::cout << '\n';
  gap = "";
  for (const std::string_view animal : ZodiacAnimals()) std::cout << std::exchange(gap, " ") << animal;
  std::cout << '\n';
  return std::cout.flush() ? 0 : 1;
}
