# The browser's program: the core, the web backend (src/platform/web/) and the page's entry
# points (src/web_main.cpp) as hollowmere.js and hollowmere.wasm. Single-threaded, no
# special headers needed; the show's files are written into its memory file system by the
# page's script before the show starts.
file(GLOB HOLLOWMERE_WEB_SOURCES CONFIGURE_DEPENDS src/platform/web/*.cpp)
add_executable(hollowmere_web src/web_main.cpp ${HOLLOWMERE_WEB_SOURCES})
set_target_properties(hollowmere_web PROPERTIES OUTPUT_NAME hollowmere SUFFIX .js)
target_link_libraries(hollowmere_web PRIVATE hollowmere_core)
target_link_options(hollowmere_web PRIVATE
  -sENVIRONMENT=web
  -sINITIAL_MEMORY=268435456 -sALLOW_MEMORY_GROWTH=1
  -sFORCE_FILESYSTEM=1
  "-sEXPORTED_RUNTIME_METHODS=['FS','ccall','UTF8ToString']"
  -sINVOKE_RUN=0)
