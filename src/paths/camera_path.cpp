// Camera path files and the spline that flies them.
#include "paths/camera_path.h"

#include "common/extended.h"

#include <algorithm>
#include <string>

#include "common/diagnostics.h"
#include "common/text_numbers.h"
#include "scenes/show_state.h"

namespace hm::paths {
namespace {

using engine::TCameraPose;

// The six fields of a pose, in file order, and the show camera value each one drives.
constexpr float TCameraPose::*PoseFields[6] = {&TCameraPose::PosX, &TCameraPose::PosY, &TCameraPose::PosZ,
                                                &TCameraPose::RotX, &TCameraPose::RotY, &TCameraPose::RotZ};
float* const ShowCamera[6] = {&scenes::CamX,    &scenes::CamY,    &scenes::CamZ,
                              &scenes::CamRotX, &scenes::CamRotY, &scenes::CamRotZ};

constexpr TCameraPose ZeroPose{};

// Keys past the loaded ones read as zeros, also past the end of the array.
const TCameraPose& KeyOrZero(const TCameraPath& path, int64_t index) {
  return index < path.Count && index < MaxPathKeys ? path.Keys[index] : ZeroPose;
}

void StandAt(const TCameraPose& key) {
  for (int f = 0; f < 6; ++f) *ShowCamera[f] = key.*PoseFields[f];
}

// Single-precision difference of two singles, formed in extended precision.
float Difference(float a, float b) {
  return static_cast<float>(static_cast<common::Extended>(a) - static_cast<common::Extended>(b));
}

}  // namespace

void LoadCameraPath(const char* fileName, TCameraPath& path) {
  std::fill(std::begin(path.Keys), std::end(path.Keys), ZeroPose);
  path.Count = 0;
  const std::string file = fileName;
  common::TextNumberReader reader(fileName);
  if (!reader.IsOpen()) {
    common::Warn(file + ": cannot be opened; the path is empty and the camera stays where it is");
    return;
  }
  const int32_t declared = reader.ReadInteger();
  reader.SkipLine();
  path.Count = common::ReadCountedList(reader, declared, MaxPathKeys, "keys", [&](int32_t index, bool keep) {
    TCameraPose key{};
    for (float TCameraPose::*field : PoseFields) key.*field = reader.ReadReal();
    reader.SkipLine();
    if (keep && !reader.ReachedEnd()) path.Keys[index] = key;
  });
  if (path.Count == 0) {
    common::Warn(file + ": no keys; the camera stays where it is");
  } else if (path.Count < 3) {
    common::Warn(file + ": " + std::to_string(path.Count) +
                 " keys are too few for a flight, which needs 3; the camera stands at the first key");
  }
}

float EvalCameraPath(float p0, float p1, float m0, float m1, float s) {
  const common::Extended x = s;
  const common::Extended cube2 = ((2 * x) * x) * x;  // 2s^3
  const common::Extended square3 = (3 * x) * x;      // 3s^2
  const common::Extended cube = (x * x) * x;         // s^3
  const common::Extended square2 = (2 * x) * x;      // 2s^2
  const common::Extended square = x * x;             // s^2
  const common::Extended value = (cube2 - square3 + 1) * p0 + (cube - square2 + x) * m0 +
                            (-cube2 + square3) * p1 + (cube - square) * m1;
  return static_cast<float>(value);
}

void SampleCameraPath(const TCameraPath& path, int32_t t, int32_t span) {
  const int32_t n = std::clamp(path.Count, 0, MaxPathKeys);
  if (n == 0) return;
  const int64_t segmentLength = n >= 3 ? span / (n - 2) : 0;  // ms per segment
  if (segmentLength < 1) {
    StandAt(path.Keys[0]);
    return;
  }
  // Inside the flight, and inside segment n - 2: a remainder of span longer than one segment
  // would otherwise run past it into keys that do not exist.
  const int64_t lastTime = std::min<int64_t>(span - 1, (n - 1) * segmentLength - 1);
  const int64_t time = std::clamp<int64_t>(t, 0, lastTime);
  const int64_t i = time / segmentLength;
  const float s = static_cast<float>(static_cast<common::Extended>(time - i * segmentLength) / segmentLength);
  const TCameraPose& k0 = KeyOrZero(path, i);
  const TCameraPose& k1 = KeyOrZero(path, i + 1);
  const TCameraPose& k2 = KeyOrZero(path, i + 2);
  for (int f = 0; f < 6; ++f) {
    const float TCameraPose::*field = PoseFields[f];
    const float m0 = Difference(k1.*field, k0.*field);
    const float m1 = Difference(k2.*field, k1.*field);
    *ShowCamera[f] = EvalCameraPath(k0.*field, k1.*field, m0, m1, s);
  }
}

}  // namespace hm::paths
