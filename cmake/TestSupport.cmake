# SPDX-License-Identifier: MIT
# Optional parts of the build: the tests and benchmarks, and the tools some
# tests run. A packager's build (BUILD_TESTING=OFF, or the dependencies
# missing) leaves them out and says so in one line; asking for them with
# TAMBLO_TESTS=ON or TAMBLO_BENCH=ON makes a missing dependency an error.

# Sets TAMBLO_BUILD_<kind> in the caller: whether to build `what`, which
# needs the CMake package `package`.
function(tamblo_decide kind what package)
    set(wanted "${TAMBLO_${kind}}")
    set(build OFF)
    if(NOT BUILD_TESTING OR (NOT wanted STREQUAL "AUTO" AND NOT wanted))
        message(STATUS "Tamblo: ${what} are not built (switched off)")
    elseif(wanted STREQUAL "AUTO")
        find_package(${package} QUIET)
        if(${package}_FOUND)
            set(build ON)
        else()
            message(STATUS "Tamblo: ${what} are not built: ${package} not found (tools/install-deps.sh test brings it)")
        endif()
    else()
        find_package(${package} REQUIRED)
        set(build ON)
    endif()
    set(TAMBLO_BUILD_${kind} ${build} PARENT_SCOPE)
endfunction()

# Finds the program `program` (Debian package `package`) for the tests
# named `what`: sets `variable`, or leaves the tests out with one line, or
# stops when the tests were asked for. Setting `variable` to OFF leaves
# those tests out on purpose (the Debian package's build runs without a
# display and without the Windows tools).
function(tamblo_find_tool variable program package what)
    if("${${variable}}" STREQUAL "OFF")
        message(STATUS "Tamblo: ${what} not run (${variable}=OFF)")
        return()
    endif()
    find_program(${variable} ${program})
    if(NOT ${variable})
        if(TAMBLO_TESTS STREQUAL "AUTO")
            message(STATUS "Tamblo: ${what} not run: ${program} not found (Debian package ${package})")
        else()
            message(FATAL_ERROR "Tamblo: ${what} need ${program} (Debian package ${package})")
        endif()
    endif()
endfunction()
