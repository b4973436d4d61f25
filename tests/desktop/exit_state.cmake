# SPDX-License-Identifier: MIT
# A recording replayed in the window with --exit-state: the program ends by
# itself once the recording has played, and the playfield it writes is the
# one tamblo-sim ends the same recording with.
# With -DALONE=ON the recording is handed over alone, without --replay.
#   cmake -DPROGRAM=tamblo -DSIM=tamblo-sim -DRECORDING=... -DWORK_DIR=... [-DALONE=ON] -P exit_state.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(state ${WORK_DIR}/end.state)
if(ALONE)
    set(replay ${RECORDING})
else()
    set(replay --replay ${RECORDING})
endif()
execute_process(COMMAND ${PROGRAM} ${replay} --exit-state ${state}
    RESULT_VARIABLE status ERROR_VARIABLE err TIMEOUT 110)
if(NOT status STREQUAL "0")
    message(FATAL_ERROR "tamblo --exit-state: exit status ${status}, expected 0:\n${err}")
endif()
execute_process(COMMAND ${SIM} ${RECORDING} RESULT_VARIABLE sim_status OUTPUT_VARIABLE sim_out)
if(NOT sim_status STREQUAL "0")
    message(FATAL_ERROR "tamblo-sim ${RECORDING}: exit status ${sim_status}")
endif()
# tamblo-sim's last line: "MS EVENT WORDS".
string(REGEX MATCH "[0-9]+ [A-Za-z0-9]+ ([^\n]*)\n?$" last "${sim_out}")
set(expected "${CMAKE_MATCH_1}")
if(NOT EXISTS ${state})
    message(FATAL_ERROR "tamblo --exit-state wrote no ${state}")
endif()
file(READ ${state} got)
string(STRIP "${got}" got)
if(expected STREQUAL "" OR NOT got STREQUAL expected)
    message(FATAL_ERROR "the window's playfield:\n  ${got}\ntamblo-sim's:\n  ${expected}")
endif()
