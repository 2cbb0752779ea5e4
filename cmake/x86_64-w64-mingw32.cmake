# Cross-building core, files, tarsevo-cli and their tests for 64-bit Windows
# with Debian's MinGW-w64 cross compiler, POSIX threading model
# (apt-get install g++-mingw-w64-x86-64-posix). Neither Qt nor the benchmark
# library is installed for the target; GoogleTest is built from its sources
# (apt-get install googletest):
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/x86_64-w64-mingw32.cmake \
#         -DTARSEVO_GUI=OFF -DTARSEVO_BENCH=OFF -DTARSEVO_GTEST_FROM_SOURCE=ON
# The programs run on Linux through Wine (apt-get install wine64):
#   wine64 build-windows/cli/tarsevo-cli.exe list.txt
# scripts/windows-test.sh does all of this and compares the outputs with the
# Linux build's.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TARSEVO_CROSS_TRIPLE x86_64-w64-mingw32)
# The -posix compilers implement std::thread (on winpthreads); the -win32
# ones have no C++ threads.
set(CMAKE_C_COMPILER ${TARSEVO_CROSS_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TARSEVO_CROSS_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TARSEVO_CROSS_TRIPLE}-windres)
set(CMAKE_AR ${TARSEVO_CROSS_TRIPLE}-gcc-ar-posix CACHE FILEPATH "Archiver able to hold LTO objects")
set(CMAKE_RANLIB ${TARSEVO_CROSS_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "Index maker for LTO archives")

# One self-contained .exe each: the C++ runtime, libgcc and winpthreads are
# linked in, so no MinGW DLL has to travel with the program.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Libraries and headers come from the target's folder only; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${TARSEVO_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Lets CMake run the cross-built test programs (ctest) through Wine. Debian 12
# keeps wine64 in /usr/lib/wine; its wine package adds the `wine` launcher.
find_program(TARSEVO_WINE64 NAMES wine64 wine PATHS /usr/lib/wine)
if(TARSEVO_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TARSEVO_WINE64})
endif()
