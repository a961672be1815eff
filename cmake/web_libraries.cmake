# The core's libraries for the browser build: zlib, libzip and libdeflate as scripts/web.sh
# builds them for wasm from Debian's source packages into HOLLOWMERE_WEB_DEPS (build-web/deps,
# or build-web/deps-threads compiled with -pthread for the threaded build), and CLI11's
# headers (linked there). Threads come with -pthread itself (top CMakeLists), never a library.
set(HOLLOWMERE_WEB_DEPS "${CMAKE_SOURCE_DIR}/build-web/deps" CACHE PATH "Libraries built for wasm")
foreach(name LIBZIP LIBDEFLATE)
  add_library(PkgConfig::${name} INTERFACE IMPORTED)
  target_include_directories(PkgConfig::${name} INTERFACE "${HOLLOWMERE_WEB_DEPS}/include")
endforeach()
target_link_libraries(PkgConfig::LIBZIP INTERFACE
  "${HOLLOWMERE_WEB_DEPS}/lib/libzip.a" "${HOLLOWMERE_WEB_DEPS}/lib/libz.a")
target_link_libraries(PkgConfig::LIBDEFLATE INTERFACE "${HOLLOWMERE_WEB_DEPS}/lib/libdeflate.a")
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 INTERFACE "${HOLLOWMERE_WEB_DEPS}/include")
add_library(Threads::Threads INTERFACE IMPORTED)
