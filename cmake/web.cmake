# The browser's programs: the core, the web backend (src/platform/web/) and the page's entry
# points (src/web_main.cpp). Two configures of this same target (scripts/web.sh):
#   plain (build-web/cmake)               hollowmere.js, hollowmere.wasm: one thread, memory
#                                         that grows, any static host
#   HOLLOWMERE_WEB_THREADS (cmake-threads) hollowmere-threads.js, .wasm and .worker.js: paints
#                                         on a pool of workers in shared memory; the page
#                                         loads it only when crossOriginIsolated (the COOP
#                                         and COEP headers)
# The show's files are written into its memory file system by the page's script before the
# show starts.
file(GLOB HOLLOWMERE_WEB_SOURCES CONFIGURE_DEPENDS src/platform/web/*.cpp)
add_executable(hollowmere_web src/web_main.cpp ${HOLLOWMERE_WEB_SOURCES})
target_link_libraries(hollowmere_web PRIVATE hollowmere_core)
target_link_options(hollowmere_web PRIVATE
  -sFORCE_FILESYSTEM=1
  "-sEXPORTED_RUNTIME_METHODS=['FS','ccall','UTF8ToString']"
  -sINVOKE_RUN=0)

if(HOLLOWMERE_WEB_THREADS)
  # Painting threads beside the page's own: the workers are created while the program loads
  # (a worker started later would wait for the page's event loop, which a painting frame
  # holds). hm_set_threads never asks for more.
  set(painting_workers 3)
  math(EXPR painting_threads "${painting_workers} + 1")
  target_compile_definitions(hollowmere_web PRIVATE HOLLOWMERE_WEB_MAX_THREADS=${painting_threads})
  # Shared memory of a fixed size: growing it would make every access from JavaScript check
  # for a new buffer. The program's static data (the buffers, the painting record, the
  # stack) is 124 MB and the single-thread build's heap ends at 139 MB after a whole-show
  # ?bench (measured with growth from 120 MB in steps of 1 %); the workers' stacks add 2 MB
  # each. 192 MiB leaves some 45 MB of room.
  set_target_properties(hollowmere_web PROPERTIES OUTPUT_NAME hollowmere-threads SUFFIX .js)
  target_link_options(hollowmere_web PRIVATE
    -sENVIRONMENT=web,worker
    -sPTHREAD_POOL_SIZE=${painting_workers} -sPTHREAD_POOL_SIZE_STRICT=2
    -sINITIAL_MEMORY=201326592 -sALLOW_MEMORY_GROWTH=0)
else()
  target_compile_definitions(hollowmere_web PRIVATE HOLLOWMERE_WEB_MAX_THREADS=1)
  set_target_properties(hollowmere_web PROPERTIES OUTPUT_NAME hollowmere SUFFIX .js)
  target_link_options(hollowmere_web PRIVATE
    -sENVIRONMENT=web
    -sINITIAL_MEMORY=268435456 -sALLOW_MEMORY_GROWTH=1)
endif()
