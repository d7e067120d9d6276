# Runs tarnwick-cli in DIR (default: this folder) with ARGS ("|" between
# arguments) and the file INPUT of DIR (if given) as standard input, and
# compares its exit status with STATUS, its output with DIR/CASE.out and its
# messages with DIR/CASE.err (a missing file means nothing is expected).
# EMULATOR ("|" between words, may be empty) runs a cross-built CLI; line
# ends are then compared after CR LF became LF, as a Windows build writes
# CR LF.
string(REPLACE "|" ";" args "${ARGS}")
string(REPLACE "|" ";" emulator "${EMULATOR}")
if(DEFINED DIR)
  set(dir "${DIR}")
else()
  get_filename_component(dir "${CMAKE_CURRENT_LIST_FILE}" DIRECTORY)
endif()
set(input "")
if(INPUT)
  set(input INPUT_FILE "${dir}/${INPUT}")
endif()
execute_process(COMMAND ${emulator} "${CLI}" ${args} WORKING_DIRECTORY "${dir}" ${input}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(emulator)
  string(REPLACE "\r\n" "\n" out "${out}")
  string(REPLACE "\r\n" "\n" err "${err}")
endif()

set(failed "")
if(NOT status STREQUAL STATUS)
  string(APPEND failed "exit status ${status}, expected ${STATUS}\n")
endif()
foreach(stream out err)
  set(expected "")
  if(EXISTS "${dir}/${CASE}.${stream}")
    file(READ "${dir}/${CASE}.${stream}" expected)
  endif()
  if(NOT "${${stream}}" STREQUAL "${expected}")
    string(APPEND failed "std${stream}:\n${${stream}}\nexpected:\n${expected}\n")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "${failed}")
endif()
