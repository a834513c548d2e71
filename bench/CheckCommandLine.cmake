# A bench program's command line (cmake -DPROGRAM=... -DFOLDER=... -P CheckCommandLine.cmake): run in the
# empty folder FOLDER, "--help" (or "-h") prints the program's usage, ends with 0 and makes nothing; an
# option the program does not know (a mistyped "--runs" among them) is refused with 2, named on the
# standard error, and makes nothing. None of them reaches a database; the time allowed is only for a
# program to load on a busy machine (the tests start many at once).

get_filename_component(name ${PROGRAM} NAME)
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})

function(expect_empty_folder after)
  file(GLOB made LIST_DIRECTORIES true ${FOLDER}/* ${FOLDER}/.*)
  if(made)
    message(FATAL_ERROR "${name} ${after} made ${made}")
  endif()
endfunction()

# ARGN: the run's arguments; code: the exit code it must end with; out, err: text its standard output and
# standard error must hold.
function(expect_run code out err)
  execute_process(COMMAND ${PROGRAM} ${ARGN} WORKING_DIRECTORY ${FOLDER} TIMEOUT 120
                  RESULT_VARIABLE result OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
  if(NOT "${result}" STREQUAL "${code}")
    message(FATAL_ERROR "${name} ${ARGN}: ended with '${result}', not ${code}\nstdout:\n${stdout}\nstderr:\n${stderr}")
  endif()
  string(FIND "${stdout}" "${out}" at_out)
  string(FIND "${stderr}" "${err}" at_err)
  if(at_out LESS 0 OR at_err LESS 0)
    message(FATAL_ERROR "${name} ${ARGN}: expected '${out}' on stdout and '${err}' on stderr\n"
                        "stdout:\n${stdout}\nstderr:\n${stderr}")
  endif()
  expect_empty_folder("${ARGN}")
endfunction()

# The usage names the program.
expect_run(0 "${name} " "" --help)
expect_run(0 "${name} " "" -h)
expect_run(2 "" "unknown option --no-such-option" --no-such-option)
expect_run(2 "" "unknown option --run" --run 3)
