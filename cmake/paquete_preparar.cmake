# Run by cpack (CPACK_PRE_BUILD_SCRIPTS) on the staged tree before the
# package is made: the manual pages compressed (gzip -9n, as Debian keeps
# them) and the changelog of a native package as
# share/doc/efemerides/changelog.gz.
set(raiz "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(cambios "${raiz}/${CPACK_EFEMERIDES_DOCUMENTOS}/changelog")
file(GLOB paginas "${raiz}/${CPACK_EFEMERIDES_PAGINAS}/*.1")
file(COPY_FILE "${CPACK_EFEMERIDES_CAMBIOS}" "${cambios}")
foreach(f ${paginas} "${cambios}")
  execute_process(COMMAND gzip -9nf "${f}" RESULT_VARIABLE estado)
  if(NOT estado EQUAL 0)
    message(FATAL_ERROR "gzip ${f}: ${estado}")
  endif()
endforeach()
