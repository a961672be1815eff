# Toolchain file: 64-bit arm Linux through Debian's cross compilers (g++-aarch64-linux-gnu)
# and Debian's arm64 libraries installed beside the native ones by multiarch
# (/usr/lib/aarch64-linux-gnu, /usr/include/aarch64-linux-gnu; scripts/arm64.sh installs
# them). The programs it builds run on this machine through qemu-user's qemu-aarch64, which
# ctest and the build's own steps call for them.
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(target_triple aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${target_triple}-gcc)
set(CMAKE_CXX_COMPILER ${target_triple}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${target_triple})

# Libraries, headers and package files of the arm64 half of /usr only; programs are this
# machine's.
set(CMAKE_FIND_ROOT_PATH /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config answers for the arm64 libraries only.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${target_triple}/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# The arm64 programs run here under qemu-user: called explicitly, since no binfmt handler
# need exist, and by its full path, since tests run the player with PATH emptied. The arm64
# loader that multiarch installs (/lib/ld-linux-aarch64.so.1) finds the arm64 libraries.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-aarch64)
