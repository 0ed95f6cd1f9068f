# scripts/run.sh with the build and the programs it starts stood in for: it builds the program
# target alone, takes --sim / --simulated-unit anywhere among its arguments and passes the others
# on in their order.
# cmake -DSOURCE=<source folder> -DOUT=<scratch folder> -P run_script_check.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}/scripts" "${OUT}/build")
file(COPY "${SOURCE}/scripts/run.sh" DESTINATION "${OUT}/scripts")
file(WRITE "${OUT}/scripts/install-deps.sh" "#!/bin/sh\nexit 0\n")
file(WRITE "${OUT}/scripts/build.sh" "#!/bin/sh\necho build \"$@\" >> \"${OUT}/log\"\n")
foreach(p korvane korvane-sim)
  file(WRITE "${OUT}/build/${p}" "#!/bin/sh\necho ${p} \"$@\" >> \"${OUT}/log\"\n")
endforeach()
foreach(f scripts/install-deps.sh scripts/build.sh build/korvane build/korvane-sim)
  file(CHMOD "${OUT}/${f}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endforeach()

set(sim "korvane-sim --run ${OUT}/build/korvane")
# arguments | what is started
set(cases
  "--sim ENGLISH|${sim} ENGLISH"
  "ENGLISH --sim|${sim} ENGLISH"
  "DEUTSCH --simulated-unit x y|${sim} DEUTSCH x y"
  "CESKY|korvane CESKY"
  "|korvane"
  "FRENCH a --sim b|${sim} FRENCH a b")
foreach(c ${cases})
  string(REPLACE "|" ";" c "${c}")
  list(GET c 0 args)
  list(GET c 1 want)
  separate_arguments(args UNIX_COMMAND "${args}")
  file(REMOVE "${OUT}/log")
  # A build folder named in the environment must not send the script to the real programs.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=KORVANE_BUILD_DIR bash "${OUT}/scripts/run.sh" ${args}
                  RESULT_VARIABLE rc)
  file(STRINGS "${OUT}/log" log)
  if(NOT rc EQUAL 0 OR NOT log STREQUAL "build Release korvane_program;${want}")
    message(FATAL_ERROR "run.sh ${args}: exit ${rc}, ran:\n${log}\nwanted:\nbuild Release korvane_program\n${want}")
  endif()
endforeach()
file(REMOVE_RECURSE "${OUT}")
