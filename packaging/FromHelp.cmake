# cmake -DCLI=tongshu-cli -DWORDS=completion_words -DTEMPLATE=tongshu-cli.bash.in
#       -DCOMPLETION=file -DCOMMANDS_H2M=file -P FromHelp.cmake
# What the manual page and the completion take from tongshu-cli's own help
# texts. The manual page: every command's help, as a help2man include file.
# The completion: its tables filled in from the help texts: the
# commands from --help (a lower-case word after one makes a subcommand, as in
# "holidays import"), each command's options from "help COMMAND" (an option
# followed by an upper-case placeholder takes a value), and jiri's words
# from completion_words.
function(run out)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE text RESULT_VARIABLE failed)
  if(failed)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command} failed (${failed})")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

run(help ${CLI} --help)
string(REGEX MATCH "\nCommands:\n(  [^\n]*\n)+" listing "${help}")
string(REGEX MATCHALL "\n  [a-z]+( [a-z]+)?" entries "${listing}")
set(commands)
set(subcommand_entries)
foreach(entry IN LISTS entries)
  string(STRIP "${entry}" entry)
  string(REPLACE " " ";" entry "${entry}")
  list(GET entry 0 command)
  list(APPEND commands ${command})
  list(LENGTH entry parts)
  if(parts EQUAL 2)
    list(GET entry 1 subcommand)
    list(APPEND subcommands_${command} ${subcommand})
  endif()
endforeach()
list(REMOVE_DUPLICATES commands)
if(NOT commands)
  message(FATAL_ERROR "No commands in the help of ${CLI}")
endif()

# roff: a backslash printed as such, a line never read as a request, and
# options with minus signs, not hyphens, so that they can be copied.
function(roff out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(valued)
set(page "[COMMANDS]\nEach command's help, as \\fBtongshu\\-cli help\\fR \\fICOMMAND\\fR prints it.\n")
set(tables "    local -A options=(\n")
foreach(command IN LISTS commands)
  run(text ${CLI} help ${command})
  roff(shown "${text}")
  string(APPEND page ".SS ${command}\n.nf\n${shown}.fi\n")
  string(REGEX MATCHALL "--[a-z][a-z-]*[a-z]" options "${text}")
  string(REGEX MATCHALL "--[a-z][a-z-]*[a-z][ =]\\[?[^] \n]*[A-Z]" with_value "${text}")
  foreach(option IN LISTS with_value)
    string(REGEX REPLACE "[ =].*" "" option "${option}")
    list(APPEND valued ${option})
  endforeach()
  list(APPEND options -h)
  list(REMOVE_DUPLICATES options)
  list(JOIN options " " options)
  string(APPEND tables "        [${command}]='${options}'\n")
endforeach()
string(APPEND tables "    )\n    local -A subcommands=(\n")
foreach(command IN LISTS commands)
  if(subcommands_${command})
    list(JOIN subcommands_${command} " " subcommands)
    string(APPEND tables "        [${command}]='${subcommands}'\n")
  endif()
endforeach()
list(REMOVE_DUPLICATES valued)
list(JOIN valued " " valued)
list(APPEND commands help)
list(JOIN commands " " commands)
run(words ${WORDS})
string(REGEX MATCHALL "[^\n]+" words "${words}")
list(GET words 0 activities)
list(GET words 1 animals)
string(APPEND tables "    )
    local commands='${commands}'
    local valued='${valued}'
    local activities='${activities}'
    local animals='${animals}'
")
set(TONGSHU_COMPLETION_TABLES "${tables}")
configure_file(${TEMPLATE} ${COMPLETION} @ONLY)
file(WRITE ${COMMANDS_H2M} "${page}")
