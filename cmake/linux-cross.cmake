# Cross-compiles the Linux program with one of Debian's cross compilers
# (Debian: apt-get install g++-aarch64-linux-gnu, g++-i686-linux-gnu,
# g++-s390x-linux-gnu, ...), as the arm64, i386 and s390x presets do:
#
#   cmake -S . -B build/arm64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/linux-cross.cmake \
#         -DNIANLI_TARGET=aarch64-linux-gnu -DNIANLI_TESTS=OFF
#
# NIANLI_TARGET is the target's triplet. A program built here runs on this
# machine under qemu-user, which finds the target's C library in
# /usr/NIANLI_TARGET (Debian: apt-get install qemu-user): CMake's emulator
# for the target says how.
set(CMAKE_SYSTEM_NAME Linux)
# try_compile reads this file again, and needs the triplet too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES NIANLI_TARGET)
if(NOT NIANLI_TARGET)
  message(FATAL_ERROR "linux-cross.cmake needs NIANLI_TARGET, the target's triplet (aarch64-linux-gnu, ...)")
endif()
string(REGEX REPLACE "-.*" "" CMAKE_SYSTEM_PROCESSOR ${NIANLI_TARGET})
find_program(CMAKE_CXX_COMPILER NAMES ${NIANLI_TARGET}-g++ REQUIRED)

set(CMAKE_FIND_ROOT_PATH /usr/${NIANLI_TARGET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# qemu-user names each target after its processor, i686 as i386.
string(REGEX REPLACE "^i[3-6]86$" "i386" qemu ${CMAKE_SYSTEM_PROCESSOR})
find_program(NIANLI_QEMU qemu-${qemu})
if(NIANLI_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${NIANLI_QEMU} -L /usr/${NIANLI_TARGET} CACHE STRING "How a program of the target runs here")
endif()
