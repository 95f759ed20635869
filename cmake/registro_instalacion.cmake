# Run at install time, after everything is installed: writes `registro`,
# what the uninstall removes. Its first line "prefijo <path>" is the prefix
# installed into, outside which the uninstall touches nothing; then one line
# a path: "archivo <path>" for each file of this install (as
# install_manifest.txt, which cpack overwrites with its own staged files),
# "carpeta <path>" for each folder an install from this build folder created
# in that prefix (this one's, cmake/carpetas_nuevas.cmake, and the earlier
# ones' into the same prefix that still exist). The record is replaced
# whole. A staged install (DESTDIR set) leaves the record as it was.
include("${CMAKE_CURRENT_LIST_DIR}/lineas_registro.cmake")
if("$ENV{DESTDIR}" STREQUAL "")
  set(carpetas "")
  foreach(c ${carpetas_nuevas})
    string(APPEND carpetas "${c}\n")
  endforeach()
  if(EXISTS "${registro}")
    # An earlier install's folders in this prefix: those of another prefix
    # are that install's, and stay out of this record.
    file(READ "${registro}" anterior)
    string(LENGTH "${CMAKE_INSTALL_PREFIX}/" n)
    set(resto "${anterior}")
    while(NOT resto STREQUAL "")
      partir_linea("${resto}" linea resto)
      tras_palabra("${linea}" carpeta c)
      if(DEFINED c AND IS_DIRECTORY "${c}")
        string(SUBSTRING "${c}/" 0 ${n} inicio)
        string(FIND "\n${carpetas}" "\n${c}\n" ya)
        if(inicio STREQUAL "${CMAKE_INSTALL_PREFIX}/" AND ya EQUAL -1)
          string(APPEND carpetas "${c}\n")
        endif()
      endif()
    endwhile()
  endif()
  set(texto "prefijo ${CMAKE_INSTALL_PREFIX}\n")
  foreach(a ${CMAKE_INSTALL_MANIFEST_FILES})
    string(APPEND texto "archivo ${a}\n")
  endforeach()
  set(resto "${carpetas}")
  while(NOT resto STREQUAL "")
    partir_linea("${resto}" c resto)
    string(APPEND texto "carpeta ${c}\n")
  endwhile()
  file(WRITE "${registro}.nuevo" "${texto}")
  file(RENAME "${registro}.nuevo" "${registro}")
endif()
