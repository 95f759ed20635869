# cpack -G DEB in the build folder: efemerides_<version>_<arch>.deb with what
# the install puts under the prefix /usr (the commands of `ordenes`, their
# manual pages, the bash completions, share/efemerides/ and
# share/doc/efemerides/ with README.md and copyright), its Depends computed
# from the commands' shared libraries by dpkg-shlibdeps (Debian's dpkg-dev
# and file). The installed pages and the commands name the paths under the
# prefix they are installed with, so any build folder makes the package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME efemerides)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(EFEMERIDES_MANTENEDOR "efemerides <efemerides@example.org>" CACHE STRING
    "The Debian package's Maintainer: a name and an address")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${EFEMERIDES_MANTENEDOR}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "comet ephemerides from the Minor Planet Center's list")
# The long description, after the summary's line; its last line names every
# command of `ordenes` (lista_de_ordenes, from CMakeLists.txt).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Spanish-language commands for following comets: efemerides, an
interactive console program that computes equatorial places, distances,
elongation, phase angle and magnitude over a series of dates;
importar_mpc, which writes its catalogue from the MPC's list of comet
orbits; visibilidad, which gives night by night when each comet stands
high in a dark sky from a site; graficar, which draws a run as a web page
with finder charts, or writes it as CSV; and observaciones, which fits
each comet's law of brightness to observers' ICQ records.
Commands: ${lista_de_ordenes}.")
# After the staged install, before the package is made: the manual pages
# and the changelog compressed as Debian keeps them.
set(CPACK_EFEMERIDES_CAMBIOS ${CMAKE_CURRENT_BINARY_DIR}/changelog)
set(CPACK_EFEMERIDES_PAGINAS ${CMAKE_INSTALL_MANDIR}/man1)
set(CPACK_EFEMERIDES_DOCUMENTOS ${CMAKE_INSTALL_DOCDIR})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/cmake/paquete_preparar.cmake)
string(TIMESTAMP fecha_cambios "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/changelog
"efemerides (${PROJECT_VERSION}) unstable; urgency=medium

  * Built from the project's sources with cpack.

 -- ${EFEMERIDES_MANTENEDOR}  ${fecha_cambios}
")
include(CPack)
