// Micro-benchmarks of the engine's hot paths: the textured filler on big and on small
// triangles, and the textured mesh pass on a 10,000-face floor that crosses the near limit.
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <vector>

#include "engine/camera.h"
#include "engine/mesh.h"
#include "engine/passes.h"
#include "engine/raster.h"
#include "engine/transform.h"

namespace hm::engine {
namespace {

TTextureMap BenchMap;

void FillBenchMap() {
  for (int i = 0; i < MapTexels; ++i) BenchMap[i] = static_cast<uint8_t>(i * 7 + (i >> 11));
}

// Counts pixels a filler wrote this iteration (every pixel passes: the depth buffer is cleared).
int64_t DrawnDepthPixels() {
  int64_t count = 0;
  for (float w : DepthBuffer) count += w != -1.0f;
  return count;
}

void BM_FillTexturedFullScreen(benchmark::State& state) {
  FillBenchMap();
  // Two triangles over the whole picture, leaning away from the viewer (w from 0.02 to 0.1).
  const TScreenCorner topLeft{0, 0, 0.1f, 0, 0}, topRight{639, 0, 0.02f, 2047, 0};
  const TScreenCorner bottomLeft{0, 351, 0.1f, 0, 2047}, bottomRight{639, 351, 0.02f, 2047, 2047};
  int64_t pixels = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ClearDepthBuffer();
    state.ResumeTiming();
    FillTexturedTriangle(topLeft, topRight, bottomLeft, BenchMap);
    FillTexturedTriangle(topRight, bottomRight, bottomLeft, BenchMap);
    benchmark::DoNotOptimize(WorkBuffer.data());
    if (pixels == 0) pixels = DrawnDepthPixels();
  }
  state.counters["pixels"] = benchmark::Counter(double(pixels) * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["triangles"] = benchmark::Counter(2.0 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FillTexturedFullScreen)->Unit(benchmark::kMillisecond);

void BM_FillTexturedSmallTriangles(benchmark::State& state) {
  FillBenchMap();
  // 10,000 triangles of about 30 pixels spread over the picture, from a fixed sequence.
  constexpr int Count = 10000;
  std::vector<std::array<TScreenCorner, 3>> triangles(Count);
  uint32_t seed = 1;
  auto next = [&seed](int n) {
    seed = seed * 134775813u + 1;
    return static_cast<int32_t>((uint64_t{seed} * static_cast<uint32_t>(n)) >> 32);
  };
  for (auto& t : triangles) {
    const int32_t x = next(630), y = next(342), u = next(2000), v = next(2000);
    const float w = 0.01f + next(1000) * 0.0001f;
    t = {TScreenCorner{x, y, w, u, v}, TScreenCorner{x + 8, y + 1, w, u + 40, v},
         TScreenCorner{x + 2, y + 8, w, u, v + 40}};
  }
  int64_t pixels = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ClearDepthBuffer();
    state.ResumeTiming();
    for (const auto& t : triangles) FillTexturedTriangle(t[0], t[1], t[2], BenchMap);
    benchmark::DoNotOptimize(WorkBuffer.data());
    if (pixels == 0) pixels = DrawnDepthPixels();
  }
  state.counters["pixels(unique)"] =
      benchmark::Counter(double(pixels) * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["triangles"] = benchmark::Counter(double(Count) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FillTexturedSmallTriangles)->Unit(benchmark::kMillisecond);

TMesh Floor;

// A floor 40 units below the camera, 100 x 50 quads (10,000 faces) from z = -100 to 3900
// and x = -2000 to 2000, facing up at the camera: the nearest row crosses the near limit.
void BuildFloor() {
  std::memset(&Floor, 0, sizeof Floor);
  constexpr int Across = 100, Deep = 50;
  auto corner = [](int i, int j) {
    return TMeshVertex{-2000.0f + 40.0f * i, 40.0f, -100.0f + 80.0f * j, i / float(Across), j / float(Deep), 0, 0};
  };
  for (int j = 0; j < Deep; ++j) {
    for (int i = 0; i < Across; ++i) {
      Floor.Faces[Floor.Count++] = {{corner(i, j), corner(i + 1, j), corner(i + 1, j + 1)}, 0};
      Floor.Faces[Floor.Count++] = {{corner(i, j), corner(i + 1, j + 1), corner(i, j + 1)}, 0};
    }
  }
}

void BM_DrawMeshTexturedFloor(benchmark::State& state) {
  FillBenchMap();
  BuildFloor();
  ResetEngineView();
  SubdivisionLimit = 10;
  SetCamera(0, 0, 0, 0, 0, 0);
  TransformMesh(Floor);
  for (auto _ : state) {
    state.PauseTiming();
    ClearDepthBuffer();
    state.ResumeTiming();
    DrawMeshTextured(Floor, BenchMap);
    benchmark::DoNotOptimize(WorkBuffer.data());
  }
  state.counters["faces"] = benchmark::Counter(double(Floor.Count) * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["pixels"] = benchmark::Counter(double(DrawnDepthPixels()) * state.iterations(),
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawMeshTexturedFloor)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hm::engine
