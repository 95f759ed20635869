# The manual pages: man/<orden>.1.in with the project's version
# (@PROJECT_VERSION@) and the folder of the program's own files
# (@EFEMERIDES_PROPIOS@, with a break point "\:" after each "/" so that a
# long path may end a line) filled in. Included by CMakeLists.txt for the
# build's pages and by the install script for the installed ones.
function(configurar_pagina entrada salida version propios)
  set(PROJECT_VERSION "${version}")
  string(REPLACE "/" "/\\:" EFEMERIDES_PROPIOS "${propios}")
  configure_file("${entrada}" "${salida}" @ONLY)
endfunction()
