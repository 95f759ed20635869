# Run at install time, after everything is installed: writes `registro`,
# what the uninstall removes. One line a path: "archivo <path>" for each
# file of this install (as install_manifest.txt, which cpack overwrites with
# its own staged files), "carpeta <path>" for each folder an install from
# this build folder created (this one's, cmake/carpetas_nuevas.cmake, and
# the earlier ones' that still exist). A staged install (DESTDIR set)
# leaves the record as it was.
if("$ENV{DESTDIR}" STREQUAL "")
  set(carpetas ${carpetas_nuevas})
  if(EXISTS "${registro}")
    file(STRINGS "${registro}" anteriores REGEX "^carpeta " ENCODING UTF-8)
    foreach(linea ${anteriores})
      string(REGEX REPLACE "^carpeta " "" c "${linea}")
      if(IS_DIRECTORY "${c}")
        list(APPEND carpetas "${c}")
      endif()
    endforeach()
  endif()
  list(REMOVE_DUPLICATES carpetas)
  set(texto "")
  foreach(a ${CMAKE_INSTALL_MANIFEST_FILES})
    string(APPEND texto "archivo ${a}\n")
  endforeach()
  foreach(c ${carpetas})
    string(APPEND texto "carpeta ${c}\n")
  endforeach()
  file(WRITE "${registro}" "${texto}")
endif()
