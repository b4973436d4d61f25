# SPDX-License-Identifier: MIT
# Run by CPack on the staged tree of the Debian package, before it is packed:
# adds the copyright file and the changelog Debian asks for, and compresses
# the manual pages and the changelog as Debian's policy wants.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()

file(GLOB_RECURSE staged_docs LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/doc/tamblo")
list(FILTER staged_docs INCLUDE REGEX "/share/doc/tamblo$")
if(NOT staged_docs)
    message(FATAL_ERROR "DebianFiles.cmake: no share/doc/tamblo in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
list(GET staged_docs 0 doc)
get_filename_component(share "${doc}/../.." ABSOLUTE)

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

file(GLOB manual_pages "${share}/man/man*/*")
foreach(page IN LISTS manual_pages)
    gzip_for_debian("${page}")
endforeach()
