# What scripts/run.sh builds: the program target alone, with nothing of the tests in it, and once
# built it has nothing left to do. Dry runs only, so no binary another test runs is relinked.
# cmake -DBUILD=<build folder> -DNINJA=<ninja> -DOUT=<scratch folder> -P program_target_check.cmake
cmake_minimum_required(VERSION 3.25)
set(target korvane_program)
execute_process(COMMAND "${NINJA}" -C "${BUILD}" -t inputs ${target}
                OUTPUT_VARIABLE inputs ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ninja -t inputs ${target} failed: ${err}")
endif()
string(REPLACE "\n" ";" inputs "${inputs}")

# It is made of the program, the simulated unit and the help documents.
execute_process(COMMAND "${NINJA}" -C "${BUILD}" -t query ${target} OUTPUT_VARIABLE query RESULT_VARIABLE rc)
foreach(want korvane korvane-sim korvane_help_pdfs)
  if(NOT query MATCHES "\n    (tools/)?${want}\n")
    message(FATAL_ERROR "${target} does not build ${want}:\n${query}")
  endif()
endforeach()
# Nothing built in the tests' folder (test programs, probes, fuzz replays and seeds), nor the
# benchmark and the soak.
foreach(i ${inputs})
  if(i MATCHES "^tests/" OR i MATCHES "(^|/)korvane-link-(bench|soak)(\\.dir/|$)")
    message(FATAL_ERROR "${target} builds ${i}, which the program does not need")
  endif()
endforeach()

# A second build has no work to do. The dry run reads a copy of the manifest: the manifest itself
# is rebuilt first when its globs are checked, and a dry run stops there.
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
file(COPY_FILE "${BUILD}/build.ninja" "${OUT}/program.ninja")
execute_process(COMMAND "${NINJA}" -C "${BUILD}" -f "${OUT}/program.ninja" -n ${target}
                OUTPUT_VARIABLE dry ERROR_VARIABLE err RESULT_VARIABLE rc)
file(REMOVE_RECURSE "${OUT}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dry run of ${target} failed: ${err}")
endif()
if(NOT dry MATCHES "no work to do")
  message(FATAL_ERROR "a second build of ${target} would run:\n${dry}")
endif()
