# The Debian package: cpack -G DEB in the build folder (or `make package`)
# writes rotaword_VERSION_ARCH.deb with everything cmake --install puts under
# /usr. Its dependencies come from the libraries the programs link
# (dpkg-shlibdeps), so they name the runtime packages, never the -dev ones.
include_guard(GLOBAL)

set(ROTAWORD_MAINTAINER "ROTAWORD developers <maintainers@rotaword.invalid>" CACHE STRING
    "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rotaword)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${ROTAWORD_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "wheel-of-letters word-puzzle game for one to three players")
# Lines of the long description, kept under 80 columns as dpkg shows them.
set(CPACK_PACKAGE_DESCRIPTION [[
Spin the wheel of money wedges, call consonants, buy vowels and solve the
hidden phrase, over five rounds, with a top-ten table and a built-in puzzle
editor. The game plays as it did on a DOS PC with an EGA display and a PC
speaker, in a window of its own, and keeps the player's puzzles and top ten
in ~/.local/share/rotaword.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
