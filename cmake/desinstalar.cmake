# cmake -D registro=BUILD/install_efemerides.txt -D prefijo_compilacion=PREFIX
#       -P cmake/desinstalar.cmake
# (the uninstall target): removes each file of the record
# (cmake/registro_instalacion.cmake), then each folder of the record that is
# left empty. A folder that still holds something (a download in
# share/efemerides/descargas/, a file of another program) stays, and so does
# its line, for a later uninstall.
#
# 1. Only what lies inside the record's prefix (its line "prefijo <path>";
#    a record without one, of an earlier version, has the build's configured
#    prefix) is touched, links followed: a line that names anything else (a
#    planted or stale record) is named and left alone.
# 2. A folder is removed only when it is empty, by a removal that fails on a
#    folder with anything in it (rmdir), never recursively.
# 3. Paths are never patterns nor list items: the record is read line by
#    line as text, so "[" or "*" in a path are themselves.
cmake_minimum_required(VERSION 3.20)
if(NOT EXISTS "${registro}")
  message(STATUS "Nothing to uninstall: ${registro} is missing (no install from this build folder)")
  return()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/lineas_registro.cmake")

file(READ "${registro}" texto)
# The record's prefix.
set(prefijo "${prefijo_compilacion}")
set(resto "${texto}")
while(NOT resto STREQUAL "")
  partir_linea("${resto}" linea resto)
  tras_palabra("${linea}" prefijo valor)
  if(DEFINED valor)
    set(prefijo "${valor}")
    break()
  endif()
endwhile()
if(prefijo STREQUAL "")
  message(FATAL_ERROR "${registro} names no prefix: nothing is removed")
endif()
file(REAL_PATH "${prefijo}" prefijo_real)
string(REGEX REPLACE "/+$" "" prefijo_real "${prefijo_real}")

# The files, then the folders' lines, kept as text (one a line).
set(carpetas "")
set(resto "${texto}")
while(NOT resto STREQUAL "")
  partir_linea("${resto}" linea resto)
  tras_palabra("${linea}" archivo a)
  tras_palabra("${linea}" carpeta c)
  if(DEFINED a)
    if(EXISTS "${a}" OR IS_SYMLINK "${a}")
      # The file's folder, its links followed: the file itself may be a link.
      cmake_path(GET a PARENT_PATH padre)
      dentro_de("${padre}" "${prefijo_real}" dentro)
      if(NOT dentro OR (IS_DIRECTORY "${a}" AND NOT IS_SYMLINK "${a}"))
        message(STATUS "Left alone, not a file of the install in ${prefijo}: ${a}")
      else()
        message(STATUS "Uninstalling: ${a}")
        file(REMOVE "${a}")
        if(EXISTS "${a}" OR IS_SYMLINK "${a}")
          message(FATAL_ERROR "cannot remove ${a}")
        endif()
      endif()
    endif()
  elseif(DEFINED c)
    if(IS_DIRECTORY "${c}")
      dentro_de("${c}" "${prefijo_real}" dentro)
      if(dentro)
        string(APPEND carpetas "${c}\n")
      else()
        message(STATUS "Left alone, not a folder of the install in ${prefijo}: ${c}")
      endif()
    endif()
  endif()
endwhile()

# Each empty folder removed, over and over until a pass removes none: a
# folder is empty once the folders inside it are gone, in whatever order
# the record has them.
set(quitada TRUE)
while(quitada)
  set(quitada FALSE)
  set(quedan "")
  set(resto "${carpetas}")
  while(NOT resto STREQUAL "")
    partir_linea("${resto}" c resto)
    if(c STREQUAL "")
      continue()
    endif()
    execute_process(COMMAND rmdir -- "${c}" RESULT_VARIABLE r OUTPUT_QUIET ERROR_QUIET)
    if(r EQUAL 0)
      message(STATUS "Removing empty folder: ${c}")
      set(quitada TRUE)
    else()
      string(APPEND quedan "${c}\n")
    endif()
  endwhile()
  set(carpetas "${quedan}")
endwhile()

# The record, replaced whole: the prefix and the folders that stay.
if(carpetas STREQUAL "")
  file(REMOVE "${registro}")
else()
  set(resto "${carpetas}")
  set(nuevo "prefijo ${prefijo}\n")
  while(NOT resto STREQUAL "")
    partir_linea("${resto}" c resto)
    if(IS_DIRECTORY "${c}")
      string(APPEND nuevo "carpeta ${c}\n")
    endif()
  endwhile()
  file(WRITE "${registro}.nuevo" "${nuevo}")
  file(RENAME "${registro}.nuevo" "${registro}")
endif()
