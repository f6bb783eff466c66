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

# Preprocesses "#include <header>" for each header with the include
# directories <view>; sets <out> to the compiler's exit code and <err> to
# what it said. A header is looked up at every #include, even one already
# read, so several headers can be checked in one run.
function(preprocess out err headers view)
  set(args -std=c++20 -fPIC -E -x c++ /dev/null -o /dev/null)
  foreach(header IN LISTS headers)
    list(APPEND args -include ${header})
  endforeach()
  foreach(dir IN LISTS view)
    list(APPEND args -I${dir})
  endforeach()
  execute_process(COMMAND ${COMPILER} ${args} WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE code ERROR_VARIABLE message OUTPUT_QUIET)
  set(${out} ${code} PARENT_SCOPE)
  set(${err} "${message}" PARENT_SCOPE)
endfunction()

# Each header must compile with <view>; on a failure, says which and why.
function(expect_found headers view what)
  preprocess(code message "${headers}" "${view}")
  if(code EQUAL 0)
    return()
  endif()
  foreach(header IN LISTS headers)
    preprocess(code message ${header} "${view}")
    if(NOT code EQUAL 0)
      message("FAIL: ${header} ${what}:\n${message}")
      math(EXPR failures "${failures} + 1")
    endif()
  endforeach()
  set(failures ${failures} PARENT_SCOPE)
endfunction()

if(OWN_HEADERS)
  expect_found("${OWN_HEADERS}" "${USER_VIEW}"
    "does not compile for a user of ${LIBRARY} alone (link what it includes PUBLIC)")
endif()
if(REACHABLE)
  expect_found("${REACHABLE}" "${OWN_VIEW}" "cannot be included by ${LIBRARY}, which links its library")
endif()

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
