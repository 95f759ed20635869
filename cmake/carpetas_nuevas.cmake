# Run at install time, before anything is installed: the folders among
# `destinos` (relative to the prefix) and their parents that do not exist
# yet, which this install is about to create, into `carpetas_nuevas` for
# cmake/registro_instalacion.cmake. A staged install (DESTDIR set, as cpack
# makes) records nothing.
set(carpetas_nuevas)
if("$ENV{DESTDIR}" STREQUAL "")
  foreach(destino ${destinos})
    set(c "${CMAKE_INSTALL_PREFIX}/${destino}")
    cmake_path(NORMAL_PATH c)
    string(REGEX REPLACE "/$" "" c "${c}")
    while(NOT EXISTS "${c}" AND NOT c STREQUAL "/" AND NOT c STREQUAL "")
      list(APPEND carpetas_nuevas "${c}")
      cmake_path(GET c PARENT_PATH c)
    endwhile()
  endforeach()
  list(REMOVE_DUPLICATES carpetas_nuevas)
endif()
