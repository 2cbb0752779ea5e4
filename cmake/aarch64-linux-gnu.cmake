# Cross-building for 64-bit ARM Linux with Debian's cross compiler
# (apt-get install g++-aarch64-linux-gnu). Without Qt and the test and
# benchmark libraries, which are not installed for the target:
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
#         -DTARSEVO_GUI=OFF -DTARSEVO_TESTS=OFF -DTARSEVO_BENCH=OFF
# The programs run on an x86-64 machine through qemu-user:
#   qemu-aarch64 -L /usr/aarch64-linux-gnu build-arm64/cli/tarsevo-cli list.txt
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(TARSEVO_CROSS_TRIPLE aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${TARSEVO_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${TARSEVO_CROSS_TRIPLE}-g++)
set(CMAKE_AR ${TARSEVO_CROSS_TRIPLE}-gcc-ar CACHE FILEPATH "Archiver able to hold LTO objects")
set(CMAKE_RANLIB ${TARSEVO_CROSS_TRIPLE}-gcc-ranlib CACHE FILEPATH "Index maker for LTO archives")

# Libraries and headers come from the target's folder only; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${TARSEVO_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Lets CMake run the cross-built test programs (ctest) through qemu-user.
find_program(TARSEVO_QEMU_AARCH64 qemu-aarch64)
if(TARSEVO_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TARSEVO_QEMU_AARCH64} -L /usr/${TARSEVO_CROSS_TRIPLE})
endif()
