#include "text/LocaleText.h"

#include <string>

#include <gtest/gtest.h>

namespace tongshu {
namespace {

struct Case {
  const char* codeset;
  std::string bytes;      // as the locale gives them
  std::string decoded;    // UTF-8, with escapes
  std::string shown;      // Encode(decoded)
};

// U+DC81 and U+DCFF, the escapes of the bytes 81 and FF.
const std::string kEsc81 = "\xED\xB2\x81";
const std::string kEscFF = "\xED\xB3\xBF";

TEST(LocaleCodec, DecodesEscapesAndShowsEveryByte) {
  const Case cases[] = {
      {"UTF-8", "辰龙 2024", "辰龙 2024", "辰龙 2024"},
      {"UTF-8", "a\xFF" "b", "a" + kEscFF + "b", "a\\xFFb"},
      {"UTF-8", "\xE9\xBE", "\xED\xB3\xA9\xED\xB2\xBE", "\\xE9\\xBE"},  // a character cut short
      {"utf8", "\x81", kEsc81, "\\x81"},
#ifndef _WIN32
      {"GBK", "\xB3\xBD\xC1\xFA", "辰龙", "\xB3\xBD\xC1\xFA"},
      {"GBK", "\x81 x", kEsc81 + " x", "\\x81 x"},          // a lead byte without its trail
      {"GBK", "\xC1", "\xED\xB3\x81", "\\xC1"},              // the text ends inside a character
      {"GB18030", "\x94\x39\xCA\x33", "\xF0\x9F\x90\x89", "\x94\x39\xCA\x33"},  // 🐉 outside the BMP
      {"BIG5", "\xC0\x73", "龍", "\xC0\x73"},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.codeset) + " " + c.bytes);
    const LocaleCodec codec(c.codeset);
    EXPECT_EQ(codec.Decode(c.bytes), c.decoded);
    EXPECT_EQ(codec.Encode(c.decoded), c.shown);
    EXPECT_EQ(codec.Native(codec.Decode(c.bytes)), c.bytes);
  }
}

TEST(LocaleCodec, WhatTheSetCannotHoldIsAQuestionMark) {
  EXPECT_EQ(LocaleCodec("UTF-8").Encode("🐉龙"), "🐉龙");
#ifndef _WIN32
  EXPECT_EQ(LocaleCodec("GBK").Encode("🐉龙\xFF"), "?\xC1\xFA\\xFF");
  EXPECT_EQ(LocaleCodec("GBK").Native("🐉龙"), "?\xC1\xFA");
  EXPECT_THROW(LocaleCodec("NO-SUCH-SET"), std::runtime_error);
#endif
}

TEST(LocaleCodec, EveryByteStringComesBackAsItWas) {
  // Each byte value in each position of a two-byte text: the decoder's
  // escapes and the sets' lead bytes must not swallow or invent bytes.
  for (const char* codeset : {"UTF-8", "GBK", "GB18030"}) {
#ifdef _WIN32
    if (std::string(codeset) != "UTF-8") continue;
#endif
    const LocaleCodec codec(codeset);
    for (int a = 0; a < 256; ++a)
      for (int b : {0x20, 0x40, 0x7F, 0x80, 0xA1, 0xFF}) {
        const std::string bytes{static_cast<char>(a), static_cast<char>(b), 'x'};
        ASSERT_EQ(codec.Native(codec.Decode(bytes)), bytes) << codeset << " " << a << " " << b;
      }
  }
}

}  // namespace
}  // namespace tongshu
