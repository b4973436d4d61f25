# SPDX-License-Identifier: MIT
# Runs tamblo-sim on a script and compares its output with the expected file,
# byte for byte. -DSIM=... -DSCRIPT=... -DEXPECTED=... -DACTUAL=...
execute_process(
    COMMAND ${SIM} ${SCRIPT}
    OUTPUT_FILE ${ACTUAL}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "tamblo-sim exited with ${status}")
endif()
execute_process(
    COMMAND ${CMAKE_COMMAND} -E compare_files ${EXPECTED} ${ACTUAL}
    RESULT_VARIABLE different)
if(different)
    execute_process(COMMAND diff -u ${EXPECTED} ${ACTUAL} OUTPUT_VARIABLE diff_text)
    string(SUBSTRING "${diff_text}" 0 4000 diff_text)
    message(FATAL_ERROR "output differs from ${EXPECTED}\n${diff_text}")
endif()
