// Camera paths: key-framed poses read from ".camera" text files, and their sampling along a
// cubic Hermite spline whose tangents are the forward differences of the keys.
#pragma once

#include <cstdint>

#include "engine/camera.h"

namespace hm::paths {

inline constexpr int32_t MaxPathKeys = 1000;

struct TCameraPath {
  engine::TCameraPose Keys[MaxPathKeys];  // keys from Count on hold zeros
  int32_t Count;                          // keys loaded, 0..MaxPathKeys
};

// Fills path from a ".camera" file: the key count on line 1, then one key per line, six reals
// PosX PosY PosZ RotX RotY RotZ. The whole record is cleared first, so a missing file gives
// an empty path. A count over MaxPathKeys is clamped; a file that ends early keeps the keys it
// holds whole. Each problem is warned about once.
void LoadCameraPath(const char* fileName, TCameraPath& path);

// The cubic Hermite value between p0 (s = 0) and p1 (s = 1) with tangents m0 and m1, formed
// term by term in extended precision and rounded once to a single. Returns p0 exactly at s = 0.
float EvalCameraPath(float p0, float p1, float m0, float m1, float s);

// Samples path at time t (ms) of a flight lasting span ms, cut into Count - 2 equal whole-ms
// segments, into the show camera CamX ... CamRotZ. t is held to 0..span - 1. A path with
// fewer than 3 keys has no segments: the camera stands at its first key, or stays where it
// is if the path is empty. Keys past Count read as zeros.
void SampleCameraPath(const TCameraPath& path, int32_t t, int32_t span);

}  // namespace hm::paths
