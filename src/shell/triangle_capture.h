// Recording the triangles a frame hands to the textured and depth-only fillers, and filling
// them again: the input of the filler benchmarks that compare us with others.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/triangles.h"

namespace hm::shell {

// A frame's triangles as their fillers received them, in order.
using TriangleList = std::vector<engine::ScreenTriangle>;

// While alive, holds engine::TriangleTap and appends every triangle the fillers receive to
// the list it records into (none while that is null). One recorder at a time.
class TriangleRecorder {
 public:
  explicit TriangleRecorder(TriangleList* into);
  ~TriangleRecorder();
  TriangleRecorder(const TriangleRecorder&) = delete;
  TriangleRecorder& operator=(const TriangleRecorder&) = delete;

  void RecordInto(TriangleList* into);
};

// Starts the show in the working directory as the offline run does and renders frames from
// ShowTime 0 through the last of `showTimes` (ascending, ms), recording only those frames.
// Returns one list per entry of `showTimes`; a time no frame has (not a multiple of 40)
// gets an empty list. The engine is left as the last recorded frame left it.
std::vector<TriangleList> CaptureFrameTriangles(const std::vector<int32_t>& showTimes);

// Clears the DepthBuffer, as every 3D scene does first, and fills the triangles in order
// into WorkBuffer and DepthBuffer, painted in bands on the painting threads.
void ReplayTriangles(const TriangleList& triangles);

}  // namespace hm::shell
