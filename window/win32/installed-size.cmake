# SPDX-License-Identifier: MIT
# Writes OUT, an NSIS header defining INSTALLED_KB: the kilobytes, rounded
# up, of the files the installer copies, so that Apps & features shows what
# the program really takes. Run once they are built:
#   cmake -DOUT=installed-size.nsh -DFILES="a|b|c" -P installed-size.cmake
set(bytes 0)
string(REPLACE "|" ";" files "${FILES}")
foreach(file IN LISTS files)
    file(SIZE ${file} size)
    math(EXPR bytes "${bytes} + ${size}")
endforeach()
math(EXPR kilobytes "(${bytes} + 1023) / 1024")
file(WRITE ${OUT} "!define INSTALLED_KB ${kilobytes}\n")
