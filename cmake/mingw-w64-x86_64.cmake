# Toolchain file: 64-bit Windows through Debian's MinGW-w64 (the posix-threads compilers of
# g++-mingw-w64-x86-64-posix, so std::thread works). Libraries are looked up only in the
# folder the Windows libraries were built into (scripts/windows-deps.sh), given as
# HOLLOWMERE_WINDOWS_DEPS in the environment or on the command line; the compiler's own
# headers and import libraries come from /usr/x86_64-w64-mingw32.
#   cmake -S . -B build-windows/release -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(target_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${target_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${target_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${target_triple}-windres)

if(NOT HOLLOWMERE_WINDOWS_DEPS)
  if(DEFINED ENV{HOLLOWMERE_WINDOWS_DEPS})
    set(HOLLOWMERE_WINDOWS_DEPS $ENV{HOLLOWMERE_WINDOWS_DEPS})
  else()
    set(HOLLOWMERE_WINDOWS_DEPS ${CMAKE_CURRENT_LIST_DIR}/../build-windows/deps/prefix)
  endif()
endif()
get_filename_component(HOLLOWMERE_WINDOWS_DEPS ${HOLLOWMERE_WINDOWS_DEPS} ABSOLUTE)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES HOLLOWMERE_WINDOWS_DEPS)

set(CMAKE_FIND_ROOT_PATH /usr/${target_triple} ${HOLLOWMERE_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config answers for the Windows libraries only.
set(ENV{PKG_CONFIG_LIBDIR} ${HOLLOWMERE_WINDOWS_DEPS}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# One self-contained program: the C and C++ runtimes and winpthread linked in, no DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
