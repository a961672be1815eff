// Mesa's llvmpipe as the peer of our fillers: an EGL surfaceless GLES 3 context on as
// many rasterizer threads as ours paint with, drawing captured triangles into a 640x352 R8 target with a 32-bit
// float depth buffer, as the textured and depth-only fillers draw into WorkBuffer and
// DepthBuffer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shell/triangle_capture.h"

namespace hm::peer {

class LlvmpipePeer {
 public:
  // Forces llvmpipe with `threads` rasterizer threads and opens the context and the render
  // target. Throws std::runtime_error with a one-line reason when that is impossible or the
  // renderer is not llvmpipe.
  explicit LlvmpipePeer(int threads);
  ~LlvmpipePeer();
  LlvmpipePeer(const LlvmpipePeer&) = delete;
  LlvmpipePeer& operator=(const LlvmpipePeer&) = delete;

  const std::string& Renderer() const;

  // Uploads the triangles' vertices and every map they use, once; replaces the last load.
  void Load(const shell::TriangleList& triangles);

  // Clears colour to 0 and depth to "empty", draws the loaded triangles in order and waits
  // for the result (glFinish).
  void Draw();

  // The target's pixels, row 0 first, rows as in WorkBuffer (640x352 bytes).
  std::vector<uint8_t> ReadPicture();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace hm::peer
