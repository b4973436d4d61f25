# SPDX-License-Identifier: MIT
# Run by CPack on the staged tree of the Debian package, before it is packed:
# adds the copyright file and the changelog Debian asks for, compresses the
# manual pages and the changelog, and moves the programs to /usr/games, all
# as Debian's policy wants of a game.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()

if(NOT CPACK_PACKAGING_INSTALL_PREFIX)
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)  # the Debian generator's own choice
endif()
set(staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(doc "${staged}/${CPACK_TAMBLO_DOCDIR}")
if(NOT IS_DIRECTORY "${doc}")
    message(FATAL_ERROR "DebianFiles.cmake: no ${doc}")
endif()

function(gzip_for_debian file)
    execute_process(COMMAND gzip -9nf "${file}" RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "DebianFiles.cmake: gzip ${file} failed")
    endif()
endfunction()

# The copyright file, in Debian's machine-readable form, with the licence
# text of LICENSE. LICENSE itself would only repeat it.
file(READ "${CPACK_TAMBLO_LICENSE}" licence)
string(REGEX REPLACE "^MIT License\n\n[^\n]*\n\n" "" licence "${licence}")
string(REGEX REPLACE "\n+$" "" licence "${licence}")
string(REGEX REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REGEX REPLACE "\n" "\n " licence "${licence}")
file(WRITE "${doc}/copyright" "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Tamblo
Upstream-Contact: ${CPACK_PACKAGE_CONTACT}
Source: ${CPACK_TAMBLO_HOMEPAGE}

Files: *
Copyright: 2026 The Tamblo developers
License: MIT

License: MIT
 ${licence}
")
file(REMOVE "${doc}/LICENSE")

# The package's changelog: a native package, its history in NEWS.md.
execute_process(COMMAND date -u -R -d "${CPACK_TAMBLO_RELEASE_DATE} 12:00"
    OUTPUT_VARIABLE stamp OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
file(WRITE "${doc}/changelog" "tamblo (${CPACK_PACKAGE_VERSION}) unstable; urgency=medium

  * Release ${CPACK_PACKAGE_VERSION} of ${CPACK_TAMBLO_RELEASE_DATE}; see NEWS.md.gz.

 -- ${CPACK_PACKAGE_CONTACT}  ${stamp}
")
gzip_for_debian("${doc}/changelog")
gzip_for_debian("${doc}/NEWS.md")

file(GLOB manual_pages "${staged}/${CPACK_TAMBLO_MANDIR}/man*/*")
foreach(page IN LISTS manual_pages)
    gzip_for_debian("${page}")
endforeach()

# Programs of the games section live in /usr/games, which Debian puts on
# every player's PATH. Stripped of the notes a release has no use for.
file(GLOB programs "${staged}/bin/*")
file(MAKE_DIRECTORY "${staged}/games")
foreach(program IN LISTS programs)
    execute_process(COMMAND strip --remove-section=.comment --remove-section=.note "${program}"
        COMMAND_ERROR_IS_FATAL ANY)
    get_filename_component(name "${program}" NAME)
    file(RENAME "${program}" "${staged}/games/${name}")
endforeach()
file(REMOVE_RECURSE "${staged}/bin")
