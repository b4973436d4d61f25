# SPDX-License-Identifier: MIT
# `make package` (cmake --build BUILD --target package): the Debian package
# tamblo_VERSION_ARCH.deb; `make package_source`: tamblo-VERSION.tar.gz.

set(CPACK_PACKAGE_NAME tamblo)
set(CPACK_PACKAGE_VENDOR "Vexmar Software")
set(CPACK_PACKAGE_CONTACT "Tamblo developers <tamblo@vexmar.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade game: bounce the ball at a skull, dodge its flames")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Without it Qt runs on Wayland through XWayland only.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Tamblo is a small arcade game in a single window. Steer the paddle along the
bottom of the window with the mouse or the arrow keys and bounce the ball at
the skull that wanders near the top: every touch costs it some of its
strength, and 37 touches win the game. Every ten seconds the skull drops a
flame; let it land on the paddle, or let the ball fall out of the window, and
the game is over.

The package also holds tamblo-sim, which plays the game's rules from a script
of player actions under a virtual clock and prints every step.")
# Debian wants its copyright file, a changelog, compressed manual pages, and
# a game's programs in /usr/games: DebianFiles.cmake sees to them in the
# package's tree.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DebianFiles.cmake)
set(CPACK_TAMBLO_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_TAMBLO_DOCDIR ${CMAKE_INSTALL_DOCDIR})
set(CPACK_TAMBLO_MANDIR ${CMAKE_INSTALL_MANDIR})
set(CPACK_TAMBLO_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
set(CPACK_TAMBLO_RELEASE_DATE ${TAMBLO_RELEASE_DATE})

set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME tamblo-${PROJECT_VERSION})
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git" "/build[^/]*/" "\\\\.swp$" "__pycache__")

include(CPack)
