# Cross-compiles the Windows executable with MinGW-w64 (Debian:
# g++-mingw-w64-x86-64), as the mingw preset does:
#
#   cmake -S . -B build/mingw -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#
# The executable is linked statically, so nianli.exe runs on its own on any
# 64-bit Windows, and under Wine, without MinGW's runtime DLLs beside it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(NIANLI_MINGW_PREFIX x86_64-w64-mingw32 CACHE STRING "Target triplet prefix of the MinGW-w64 tools")
# Debian ships a win32-threads and a posix-threads variant; the program starts
# no threads, so whichever the plain name points at will do.
find_program(CMAKE_CXX_COMPILER NAMES ${NIANLI_MINGW_PREFIX}-g++ ${NIANLI_MINGW_PREFIX}-g++-posix
                                      ${NIANLI_MINGW_PREFIX}-g++-win32 REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${NIANLI_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${NIANLI_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
