# The install record's lines read as text, for cmake/desinstalar.cmake and
# cmake/registro_instalacion.cmake: a path in the record is never a list
# item nor a pattern, so "[" or "*" in it are themselves.

# The first line of `texto` into `linea` and the rest into `resto`.
function(partir_linea texto linea resto)
  string(FIND "${texto}" "\n" fin)
  if(fin EQUAL -1)
    set(${linea} "${texto}" PARENT_SCOPE)
    set(${resto} "" PARENT_SCOPE)
  else()
    string(SUBSTRING "${texto}" 0 ${fin} l)
    math(EXPR despues "${fin} + 1")
    string(SUBSTRING "${texto}" ${despues} -1 r)
    set(${linea} "${l}" PARENT_SCOPE)
    set(${resto} "${r}" PARENT_SCOPE)
  endif()
endfunction()

# `texto` after `palabra` and a blank when it starts with them, into
# `valor`; else `valor` is unset.
function(tras_palabra texto palabra valor)
  string(LENGTH "${palabra} " n)
  string(SUBSTRING "${texto}" 0 ${n} inicio)
  if(inicio STREQUAL "${palabra} ")
    string(SUBSTRING "${texto}" ${n} -1 v)
    set(${valor} "${v}" PARENT_SCOPE)
  else()
    unset(${valor} PARENT_SCOPE)
  endif()
endfunction()

# Whether `ruta` (its links followed) is `base` or lies inside it, into
# `resultado`.
function(dentro_de ruta base resultado)
  file(REAL_PATH "${ruta}" real)
  string(LENGTH "${base}/" n)
  string(SUBSTRING "${real}/" 0 ${n} inicio)
  if(inicio STREQUAL "${base}/")
    set(${resultado} TRUE PARENT_SCOPE)
  else()
    set(${resultado} FALSE PARENT_SCOPE)
  endif()
endfunction()
