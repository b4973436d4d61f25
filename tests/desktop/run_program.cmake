# SPDX-License-Identifier: MIT
# Runs PROGRAM with ARGUMENTS and checks its exit status and what it printed.
#   cmake -DPROGRAM=... -DARGUMENTS=... -DEXPECTED_STATUS=N
#         -DSTDOUT_REGEX=... -DSTDERR_REGEX=... -P run_program.cmake
# ARGUMENTS are separated by '|'.
string(REPLACE "|" ";" ARGUMENTS "${ARGUMENTS}")
execute_process(COMMAND ${PROGRAM} ${ARGUMENTS}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 20)
set(failed OFF)
if(NOT status STREQUAL EXPECTED_STATUS)
    message(SEND_ERROR "exit status ${status}, expected ${EXPECTED_STATUS}")
endif()
if(NOT out MATCHES "${STDOUT_REGEX}")
    message(SEND_ERROR "standard output does not match '${STDOUT_REGEX}':\n${out}")
endif()
if(NOT err MATCHES "${STDERR_REGEX}")
    message(SEND_ERROR "standard error does not match '${STDERR_REGEX}':\n${err}")
endif()
