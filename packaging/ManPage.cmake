# Writes the manual page of tarnwick-cli with help2man: the synopsis and
# description from `tarnwick-cli --help`, and each subcommand's own --help
# as a section of its own.
# -DCLI=<tarnwick-cli> -DVERSION=<x.y> -DOUT=<file.1> -DWORK=<folder>
set(include "${WORK}/tarnwick-cli.h2m")
file(WRITE "${include}" "[SUBCOMMANDS]\n")
foreach(sub words run upload stop go ports monitor)
  execute_process(COMMAND "${CLI}" ${sub} --help OUTPUT_VARIABLE text RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "tarnwick-cli ${sub} --help failed: ${status}")
  endif()
  # roff: a leading dot or quote would start a request; a backslash an escape.
  string(REPLACE "\\" "\\e" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  file(APPEND "${include}" ".SS ${sub}\n.nf\n${text}\n.fi\n")
endforeach()
file(APPEND "${include}" "[SEE ALSO]\n.BR tarnwick (1)\nand the command reference docs/commands.md in share/doc/tarnwick under the installation prefix (/usr for the Debian package)\n")
execute_process(
  COMMAND help2man --no-info --no-discard-stderr "--version-string=${VERSION}"
          "--name=simulate, inspect and upload Tarnwick byte-code programs"
          "--include=${include}" --output=${OUT} "${CLI}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "help2man failed: ${status}")
endif()
