# SPDX-License-Identifier: MIT
# Compiles the Windows resource script with the MinGW resource compiler,
# reads the result back, and checks the version record and the icon.
#   cmake -DWINDRES=... -DRC_FILE=... -DWORK_DIR=... -DVERSION=1.0.0.0 -DRELEASE_DATE=YYYY-MM-DD -P check_windows_resources.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(COMMAND ${WINDRES} --input ${RC_FILE} --output-format=coff --output ${WORK_DIR}/tamblo.res
    RESULT_VARIABLE status ERROR_VARIABLE err)
if(status)
    message(FATAL_ERROR "windres could not compile ${RC_FILE}:\n${err}")
endif()
execute_process(COMMAND ${WINDRES} --input ${WORK_DIR}/tamblo.res --input-format=coff --output-format=rc
    --output ${WORK_DIR}/readback.rc RESULT_VARIABLE status ERROR_VARIABLE err)
if(status)
    message(FATAL_ERROR "windres could not read back its own output:\n${err}")
endif()
file(READ ${WORK_DIR}/readback.rc readback)
string(REPLACE "." ", " commas ${VERSION})  # as windres writes it back
foreach(expected
        "FILEVERSION ${commas}" "PRODUCTVERSION ${commas}"
        "VALUE \"CompanyName\", \"Vexmar Software\""
        "VALUE \"FileDescription\", \"Tamblo\"" "VALUE \"ProductName\", \"Tamblo\""
        "VALUE \"FileVersion\", \"${VERSION}\"" "VALUE \"ProductVersion\", \"${VERSION}\""
        "VALUE \"Comments\", \"Released ${RELEASE_DATE}\""
        "VALUE \"LegalCopyright\", \"Copyright (c) 2026 The Tamblo developers. MIT License\""
        "RT_GROUP_ICON")
    string(FIND "${readback}" "${expected}" at)
    if(at EQUAL -1)
        message(SEND_ERROR "the compiled resources lack '${expected}'")
    endif()
endforeach()
# The icon at each size Windows shows: 16, 24, 32 (the game's own 16-colour
# picture), 48 and 256 pixels.
string(REGEX MATCHALL "[0-9]+ 3 /\\* RT_ICON \\*/" icons "${readback}")
list(LENGTH icons icon_count)
if(NOT icon_count EQUAL 5)
    message(SEND_ERROR "the program's icon holds ${icon_count} images, not the 5 sizes Windows shows")
endif()
