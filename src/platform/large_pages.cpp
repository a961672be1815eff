// Large pages for static storage: on Linux, madvise(MADV_HUGEPAGE) over the .bss segment,
// whose bounds the linker provides as __bss_start and _end.
#include "platform/large_pages.h"

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

extern "C" char __bss_start, _end;  // NOLINT: linker-defined symbols
#endif

namespace hm::platform {

void PreferLargePagesForStaticBuffers() {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  const auto pageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t first = (reinterpret_cast<uintptr_t>(&__bss_start) + pageSize - 1) & ~(pageSize - 1);
  const uintptr_t end = reinterpret_cast<uintptr_t>(&_end);
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#endif
}

}  // namespace hm::platform
