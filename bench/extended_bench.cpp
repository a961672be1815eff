// The cost of one extended operation in each form: the x87's long double (x86-64 only) and
// the software SoftExtended, on operands like the edge set-up's (a row count times a
// single, divided by a single, plus a single).
#include <benchmark/benchmark.h>

#include <array>

#include "common/soft_extended.h"

namespace hm::common {
namespace {

template <class Real>
void BM_InterpolationChain(benchmark::State& state) {
  const std::array<float, 4> deltas{0.0173f, -3.25f, 1234.5f, 0.5f}, dys{3.0f, 17.0f, 352.0f, 7.0f};
  float sink = 0;
  int64_t t = 1;
  for (auto _ : state) {
    for (int k = 0; k < 4; ++k) {
      sink += static_cast<float>(static_cast<Real>(t) * deltas[k] / dys[k] + sink);
      t = (t + 1) & 255;
    }
    benchmark::DoNotOptimize(sink);
  }
  state.SetItemsProcessed(state.iterations() * 4);  // chains of three operations
}
#if defined(__x86_64__)
BENCHMARK(BM_InterpolationChain<long double>);
#endif
BENCHMARK(BM_InterpolationChain<SoftExtended>);

}  // namespace
}  // namespace hm::common
