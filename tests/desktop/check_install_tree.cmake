# SPDX-License-Identifier: MIT
# Installs the build into an empty prefix and checks the tree a distribution
# would get: exactly these files, each what it should be.
#   cmake -DBUILD_DIR=... -DPREFIX=... -DVERSION=... -DRELEASE_DATE=... -DAPP_ID=...
#         -DBINDIR=... -DFULL_BINDIR=... -DDATADIR=... -DMANDIR=... -DDOCDIR=... -P check_install_tree.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
if(status)
    message(FATAL_ERROR "cmake --install failed:\n${err}")
endif()

set(icon_sizes 16 24 32 48 64 128 256)
set(expected
    ${BINDIR}/tamblo
    ${BINDIR}/tamblo-sim
    ${DATADIR}/applications/${APP_ID}.desktop
    ${DATADIR}/metainfo/${APP_ID}.metainfo.xml
    ${DATADIR}/mime/packages/${APP_ID}.xml
    ${DATADIR}/icons/hicolor/scalable/apps/${APP_ID}.svg
    ${MANDIR}/man6/tamblo.6
    ${MANDIR}/man6/tamblo-sim.6
    ${DOCDIR}/README.md
    ${DOCDIR}/manual.txt
    ${DOCDIR}/NEWS.md
    ${DOCDIR}/recordings.md
    ${DOCDIR}/LICENSE)
foreach(size IN LISTS icon_sizes)
    list(APPEND expected ${DATADIR}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
list(SORT expected)
file(GLOB_RECURSE installed RELATIVE ${PREFIX} ${PREFIX}/*)
list(SORT installed)
if(NOT installed STREQUAL expected)
    set(missing ${expected})
    list(REMOVE_ITEM missing ${installed})
    set(extra ${installed})
    list(REMOVE_ITEM extra ${expected})
    message(SEND_ERROR "installed tree differs; missing: ${missing}; not expected: ${extra}")
endif()

# Reads `file` and fails unless it contains each of the strings that follow.
function(expect_in file)
    if(NOT EXISTS ${PREFIX}/${file})
        return()  # reported above
    endif()
    file(READ ${PREFIX}/${file} text)
    foreach(wanted IN LISTS ARGN)
        string(FIND "${text}" "${wanted}" at)
        if(at EQUAL -1)
            message(SEND_ERROR "${file} lacks '${wanted}'")
        endif()
    endforeach()
endfunction()

# Both installed programs run from the tree.
execute_process(COMMAND ${PREFIX}/${BINDIR}/tamblo-sim --help OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(SEND_ERROR "installed tamblo-sim --help failed (status ${status})")
endif()
execute_process(COMMAND ${PREFIX}/${BINDIR}/tamblo --version OUTPUT_VARIABLE out RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT out STREQUAL "tamblo ${VERSION}\n")
    message(SEND_ERROR "installed tamblo --version printed '${out}' (status ${status})")
endif()

# The desktop entry starts the installed program by its full path, handing
# it the file opened, and matches the running window's class, which Qt takes
# from the application's name.
expect_in(${DATADIR}/applications/${APP_ID}.desktop
    "\nExec=${FULL_BINDIR}/tamblo %f\n" "\nMimeType=application/x-tamblo-recording;\n" "\nIcon=${APP_ID}\n" "\nStartupWMClass=Tamblo\n" "\nTerminal=false\n"
    "\nCategories=Game;ArcadeGame;\n")
expect_in(${DATADIR}/metainfo/${APP_ID}.metainfo.xml
    "<id>${APP_ID}</id>" "<launchable type=\"desktop-id\">${APP_ID}.desktop</launchable>"
    "<release version=\"${VERSION}\" date=\"${RELEASE_DATE}\">" "<binary>tamblo</binary>" "<binary>tamblo-sim</binary>"
    "<mediatype>application/x-tamblo-recording</mediatype>")
expect_in(${DATADIR}/mime/packages/${APP_ID}.xml "<mime-type type=\"application/x-tamblo-recording\">"
    "<glob pattern=\"*.recording\"/>" "value=\"tamblo-recording \"" "value=\"tamblo-compact \"")
# The installed README links to nothing that stays in the source.
# (One link a call: a bracket would join two items of a list.)
expect_in(${DOCDIR}/README.md "(recordings.md)")
expect_in(${DOCDIR}/README.md "(NEWS.md)")
file(READ ${PREFIX}/${DOCDIR}/README.md readme)
string(REGEX MATCHALL "[]][(](docs/|CONTRIBUTING|LICENSE)[^)]*[)]" dangling "${readme}")
if(dangling)
    message(SEND_ERROR "the installed README links to files not installed: ${dangling}")
endif()
expect_in(${MANDIR}/man6/tamblo.6 ".TH TAMBLO 6 \"${RELEASE_DATE}\" \"Tamblo ${VERSION}\"" "tamblo ${VERSION}")
expect_in(${MANDIR}/man6/tamblo-sim.6 ".TH TAMBLO\\-SIM 6 \"${RELEASE_DATE}\" \"Tamblo ${VERSION}\"")
expect_in(${DOCDIR}/NEWS.md "## ${VERSION} (${RELEASE_DATE})")
expect_in(${DOCDIR}/manual.txt "TAMBLO ${VERSION} - the player's manual" "Enter, Space or Esc")
expect_in(${DOCDIR}/LICENSE "MIT License" "Copyright (c) 2026 The Tamblo developers")
expect_in(${DATADIR}/icons/hicolor/scalable/apps/${APP_ID}.svg "<svg " "viewBox=\"0 0 32 32\"")

# Each icon is a PNG of its own size, with an alpha channel: drawn at that
# size, not one picture for all.
set(digests "")
foreach(size IN LISTS icon_sizes)
    set(icon ${PREFIX}/${DATADIR}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
    if(NOT EXISTS ${icon})
        continue()
    endif()
    file(READ ${icon} header LIMIT 26 HEX)
    math(EXPR hex_size "${size}" OUTPUT_FORMAT HEXADECIMAL)
    string(REPLACE "0x" "" hex_size ${hex_size})
    string(LENGTH "${hex_size}" digits)
    while(digits LESS 8)
        string(PREPEND hex_size "0")
        math(EXPR digits "${digits} + 1")
    endwhile()
    # signature, IHDR, width, height, 8 bits, RGBA
    set(wanted "89504e470d0a1a0a0000000d49484452${hex_size}${hex_size}0806")
    if(NOT header STREQUAL wanted)
        message(SEND_ERROR "${icon} is not a ${size} x ${size} RGBA PNG (header ${header})")
    endif()
endforeach()
