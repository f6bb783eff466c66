# The layering as the compiler sees it, for one library (cmake -P):
#  1. each of its headers compiles for a user that links only this library
#     (so whatever a public header includes is linked PUBLIC);
#  2. its own sources reach a header of every library they may use;
#  3. they reach no header of any other library: an include against the
#     layering fails to compile.
# Only the preprocessor runs: the question is which headers are found.
# Input: DATA (written by sms_finish_build), COMPILER, WORK (an empty folder).

include(${DATA})

set(failures 0)

# Preprocesses "#include <header>" with the include directories <view>;
# sets <out> to the compiler's exit code and <err> to what it said.
function(preprocess out err header view)
  set(args -std=c++20 -fPIC -E -x c++ /dev/null -o /dev/null -include ${header})
  foreach(dir IN LISTS view)
    list(APPEND args -I${dir})
  endforeach()
  execute_process(COMMAND ${COMPILER} ${args} WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE code ERROR_VARIABLE message OUTPUT_QUIET)
  set(${out} ${code} PARENT_SCOPE)
  set(${err} "${message}" PARENT_SCOPE)
endfunction()

foreach(header IN LISTS OWN_HEADERS)
  preprocess(code message ${header} "${USER_VIEW}")
  if(NOT code EQUAL 0)
    message("FAIL: ${header} does not compile for a user of ${LIBRARY} alone "
            "(link what it includes PUBLIC):\n${message}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()

foreach(header IN LISTS REACHABLE)
  preprocess(code message ${header} "${OWN_VIEW}")
  if(NOT code EQUAL 0)
    message("FAIL: ${LIBRARY} links the library of ${header} but cannot include it:\n${message}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()

list(LENGTH UNREACHABLE refused)
foreach(header IN LISTS UNREACHABLE)
  preprocess(code message ${header} "${OWN_VIEW}")
  string(FIND "${message}" "${header}" named)
  if(code EQUAL 0)
    message("FAIL: ${LIBRARY} can include ${header} without linking its library")
    math(EXPR failures "${failures} + 1")
  elseif(named EQUAL -1 OR NOT message MATCHES "No such file|file not found")
    message("FAIL: including ${header} from ${LIBRARY} failed for another reason than a missing header:\n${message}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()

list(LENGTH OWN_HEADERS own)
list(LENGTH REACHABLE reached)
if(failures GREATER 0)
  message(FATAL_ERROR "${LIBRARY}: ${failures} layering failures")
endif()
message("${LIBRARY}: ${own} headers usable on their own; libraries reached: ${reached}; refused: ${refused}, "
        "${UNREACHABLE}")
