# SPDX-License-Identifier: MIT
# The version and the release date are written in project() and beside it
# in the top-level CMakeLists.txt; debian/changelog and NEWS.md must name the
# same release in their newest entry, or the Debian package, the release
# notes and the programs would disagree about what they are.
#   cmake -DSOURCE_DIR=... -DVERSION=... -DRELEASE_DATE=... -P CheckReleaseRecords.cmake
set(problems "")

file(STRINGS "${SOURCE_DIR}/debian/changelog" entry_lines REGEX "^[a-z0-9]|^ -- ")
list(GET entry_lines 0 heading)
list(GET entry_lines 1 trailer)
if(NOT heading MATCHES "^tamblo \\(([^)]*)\\) ")
    string(APPEND problems "\n  debian/changelog: its first line is not 'tamblo (VERSION) ...': ${heading}")
elseif(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    string(APPEND problems "\n  debian/changelog names version ${CMAKE_MATCH_1}, project() ${VERSION}")
endif()
# The trailer's date, "Tue, 15 Dec 2026 12:00:00 +0000", as YYYY-MM-DD.
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
if(trailer MATCHES ">  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    list(FIND months "${CMAKE_MATCH_2}" month)
    math(EXPR month "${month} + 1")
    set(day "${CMAKE_MATCH_1}")
    if(month LESS 10)
        set(month "0${month}")
    endif()
    if(day LESS 10)
        set(day "0${day}")
    endif()
    set(changelog_date "${CMAKE_MATCH_3}-${month}-${day}")
    if(NOT changelog_date STREQUAL RELEASE_DATE)
        string(APPEND problems "\n  debian/changelog is dated ${changelog_date}, TAMBLO_RELEASE_DATE ${RELEASE_DATE}")
    endif()
else()
    string(APPEND problems "\n  debian/changelog: no date in its first trailer line: ${trailer}")
endif()

file(STRINGS "${SOURCE_DIR}/NEWS.md" news_headings REGEX "^## ")
list(GET news_headings 0 newest)
if(NOT newest STREQUAL "## ${VERSION} (${RELEASE_DATE})")
    string(APPEND problems "\n  NEWS.md's newest heading is '${newest}', not '## ${VERSION} (${RELEASE_DATE})'")
endif()

if(problems)
    message(FATAL_ERROR "The release records disagree:${problems}")
endif()
message(STATUS "debian/changelog and NEWS.md name release ${VERSION} of ${RELEASE_DATE}")
