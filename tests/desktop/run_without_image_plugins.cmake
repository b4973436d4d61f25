# SPDX-License-Identifier: MIT
# Runs a copy of PROGRAM whose qt.conf hides Qt's plugins, the platform
# plugins in PLATFORMS excepted: the icons cannot be read, and the program
# must stop at once with status 1 and one line naming the picture.
#   cmake -DPROGRAM=... -DWORK_DIR=... -DPLATFORMS=... -P run_without_image_plugins.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/no-plugins)
file(COPY ${PROGRAM} DESTINATION ${WORK_DIR})
file(WRITE ${WORK_DIR}/qt.conf "[Paths]\nPlugins = ${WORK_DIR}/no-plugins\n")
get_filename_component(name ${PROGRAM} NAME)
set(ENV{QT_QPA_PLATFORM_PLUGIN_PATH} ${PLATFORMS})
execute_process(COMMAND ${WORK_DIR}/${name}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 20)
if(NOT status EQUAL 1)
    message(SEND_ERROR "exit status ${status}, expected 1; it printed:\n${err}")
endif()
# Qt may add a word of its own on standard error; ours is the last line.
if(NOT err MATCHES "(^|\n)tamblo: cannot load the picture of the [a-z' ]+: [^\n]+; the installation looks broken\n$")
    message(SEND_ERROR "no line naming the picture:\n${err}")
endif()
