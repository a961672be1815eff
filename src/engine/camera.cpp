// The view state's storage, the camera setter and the rotation matrix.
#include "engine/camera.h"

#include "common/extended.h"

#include <algorithm>
#include <cmath>

#include "engine/painting.h"

namespace hm::engine {

TCameraPose EngineCamera{};
TMatrix4 ViewMatrix{};
float Zoom = 1.0f;
uint8_t SubdivisionLimit = 10;
std::array<float, WorkPixels> DepthBuffer{};

namespace {

// Sine and cosine of a single-precision angle, each rounded to a single.
struct SineCosine {
  float sine, cosine;
};

SineCosine OfAngle(float angle) {
  return {static_cast<float>(common::Sin(static_cast<common::Extended>(angle))),
          static_cast<float>(common::Cos(static_cast<common::Extended>(angle)))};
}

// result[i][j] = sum over k of left[i][k] * right[j][k] (left times the transpose of right),
// each product added in extended precision and the element rounded to a single after
// every addition.
TMatrix4 TimesTransposed(const TMatrix4& left, const TMatrix4& right) {
  TMatrix4 result{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      for (int k = 0; k < 3; ++k) {
        result[i][j] = static_cast<float>(result[i][j] + static_cast<common::Extended>(left[i][k]) * right[j][k]);
      }
    }
  }
  return result;
}

TMatrix4 RotationOf(float rotX, float rotY, float rotZ) {
  const SineCosine a = OfAngle(rotX);
  const SineCosine b = OfAngle(rotY);
  const SineCosine c = OfAngle(rotZ);
  const TMatrix4 aboutZ{{{c.cosine, c.sine, 0, 0}, {-c.sine, c.cosine, 0, 0}, {0, 0, 1, 0}, {}}};
  const TMatrix4 aboutX{{{1, 0, 0, 0}, {0, a.cosine, a.sine, 0}, {0, -a.sine, a.cosine, 0}, {}}};
  const TMatrix4 aboutY{{{b.cosine, 0, b.sine, 0}, {0, 1, 0, 0}, {-b.sine, 0, b.cosine, 0}, {}}};
  return TimesTransposed(TimesTransposed(aboutY, aboutX), aboutZ);
}

// The rotation last built and the angles' bits it was built from (bits, so that -0 and +0,
// whose sines differ in sign, are told apart). A scene transforms many meshes a frame from
// one camera, and the software sine and cosine cost thousands of instructions each.
struct LastRotation {
  std::array<uint32_t, 3> angleBits;
  TMatrix4 matrix;
  bool built = false;
};
LastRotation LastBuilt;

}  // namespace

void SetCamera(float x, float y, float z, float rotX, float rotY, float rotZ) {
  EngineCamera = {x, y, z, rotX, rotY, rotZ};
}

void BuildViewMatrix() {
  const std::array<uint32_t, 3> angleBits{common::BitCast<uint32_t>(EngineCamera.RotX),
                                          common::BitCast<uint32_t>(EngineCamera.RotY),
                                          common::BitCast<uint32_t>(EngineCamera.RotZ)};
  if (!LastBuilt.built || LastBuilt.angleBits != angleBits) {
    LastBuilt = {angleBits, RotationOf(EngineCamera.RotX, EngineCamera.RotY, EngineCamera.RotZ), true};
  }
  ViewMatrix = LastBuilt.matrix;
}

void ClearDepthBuffer() {
  PaintRows(AllWorkRows, [](RowBand rows) {
    const auto band = RowsOf(DepthBuffer, rows);
    std::fill(band.begin(), band.end(), EmptyDepth);
  });
}

void ResetEngineView() {
  EngineCamera = {};
  ViewMatrix = {};
  Zoom = 1.0f;
  SubdivisionLimit = 10;
  DepthBuffer.fill(0.0f);
}

}  // namespace hm::engine
