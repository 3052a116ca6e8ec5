# Cross-compiles the Windows program with MinGW-w64 (Debian:
# g++-mingw-w64-x86-64), as the mingw preset does:
#
#   cmake -S . -B build/mingw -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#
# A program built here runs on this machine under Wine (Debian: wine
# wine64), CMake's emulator for the target, which the checks of this tree use.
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

find_program(NIANLI_WINE NAMES wine64 wine)
if(NIANLI_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${NIANLI_WINE} CACHE STRING "How a program of the target runs here")
endif()
