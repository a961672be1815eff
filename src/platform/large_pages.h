// Large memory pages for the show's fixed buffers.
#pragma once

namespace hm::platform {

// Asks the system to back the program's zero-initialised static storage (the texture maps,
// meshes and frame buffers: about 100 MB, which live for the whole run) with large pages
// where it can: loading touches the buffers in far fewer page faults, and the fillers'
// scattered texel reads miss the address cache less often. A hint only: where the system
// has no such pages, nothing changes. Call it first thing, before the buffers are touched.
void PreferLargePagesForStaticBuffers();

}  // namespace hm::platform
