// The triangle walker shared by the three fillers, and the fillers' span painters.
//
// Every filler sorts its corners by row, walks the rows from the top, finds each row's two
// ends on the long edge (corner 0 to 2) and on the short edge that holds the row (0 to 1,
// then 1 to 2), and paints the span between them. The fillers differ only in what a corner
// carries along the edges (the Painter's Value and Count) and in how a span is painted.
#include "engine/raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

#include "common/extended_estimate.h"
#include "engine/camera.h"
#include "engine/frame_buffers.h"

namespace hm::engine {

namespace {

constexpr int64_t LastColumn = FrameWidth - 1;  // 639
constexpr int64_t LastRow = WorkHeight - 1;     // 351

// Corner positions are held within +-2^30 pixels, so that an edge product t * dx always
// fits in 64 bits. A corner that far out is already millions of pixels off the picture.
constexpr int64_t PositionLimit = int64_t{1} << 30;

int64_t HeldPosition(int32_t position) { return std::clamp<int64_t>(position, -PositionLimit, PositionLimit); }

// A corner as the walker carries it: whole-pixel position and the values that run along
// the edges: singles (w, u*w, v*w) for the perspective fillers, integer texel coordinates
// for the affine one.
template <class Value, int Count>
struct WalkCorner {
  int64_t x, y;
  std::array<Value, Count> values;
};

// Change of a value along an edge: singles store their difference as a single. One
// operation on singles rounded to extended and then to a single is that operation done
// on singles: double rounding is harmless when the wider significand has at least 2p + 2
// bits (64 >= 2 * 24 + 2; Figueroa, 1995).
float Difference(float from, float to) { return to - from; }
int64_t Difference(int64_t from, int64_t to) { return to - from; }

// t * delta / dy + start (t >= 0) when double forms it without rounding: the extended
// operations then give that same value. Most values that the estimate below cannot place
// are of this kind, exact midpoints between two singles, and this settles them in a few
// double operations instead of the software extended ones.
std::optional<double> InterpolatedExactly(float start, float delta, int64_t t, float dySingle) {
  constexpr int64_t exactProductLimit = int64_t{1} << 29;  // t * delta then has at most 53 bits
  if (t >= exactProductLimit) return std::nullopt;
  const double product = static_cast<double>(t) * delta;
  const double quotient = product / dySingle;
  // The quotient is exact when quotient * dy == product. Split into a 26-bit high and a
  // 27-bit low part (Veltkamp), each part times dy (24 bits) is exact, and so is product -
  // high * dy, the two lying within a factor of 2 of each other (Sterbenz).
  constexpr double splitter = 0x1p27 + 1;
  const double scaled = quotient * splitter;
  const double high = scaled - (scaled - quotient);
  const double low = quotient - high;
  if (!(product - high * dySingle == low * dySingle)) return std::nullopt;
  // The sum is exact when its rounding error (Knuth's two-sum) is zero.
  const double sum = quotient + start;
  const double startShare = sum - quotient;
  const double sumError = (quotient - (sum - startShare)) + (start - startShare);
  if (sumError != 0) return std::nullopt;
  return sum;
}

// A single that runs along an edge: its value t rows below the edge's start is
// t * delta / dy + start in extended precision, with dy as a single, rounded to a single.
// With the software extended type a double estimate answers first: t times the edge's
// slope (delta / dy, formed once per edge, so that a row costs no division; the quotient
// then carries one rounding more, and counts twice in the bound) plus start. Rows lie
// 0 <= t <= dy below the start, so the estimate's intermediates, t * slope and that plus
// start, are at most |delta| and |start| + |delta| in size (give or take a double's last
// place, which the bound's room covers): one bound serves every row. The exact form
// reaches the operands through the track itself, which the edge already holds in memory,
// so trying the estimate stores nothing.
class SingleTrack {
 public:
  SingleTrack() = default;
  SingleTrack(float start, float delta, float dySingle) : start_(start), delta_(delta), dySingle_(dySingle) {
    if constexpr (common::SoftwareExtended) {
      slope_ = static_cast<double>(delta) / dySingle;
      startDouble_ = start;
      error_ = common::ChainError(delta, delta, delta, start);
    }
  }

  float At(int64_t t) const {
    return common::ExtendedToSingle([this, t] { return Exactly(t); }, [&] { return Estimate(t); });
  }

  // The double estimate and its bound (software type only).
  common::DoubleEstimate Estimate(int64_t t) const { return {static_cast<double>(t) * slope_ + startDouble_, error_}; }

 private:
  // The value rounded to a single; a value that double forms exactly is rounded from there.
  float Exactly(int64_t t) const {
    if constexpr (common::SoftwareExtended) {
      const std::optional<double> formedInDouble = InterpolatedExactly(start_, delta_, t, dySingle_);
      if (formedInDouble) return static_cast<float>(*formedInDouble);
    }
    return static_cast<float>(static_cast<common::Extended>(t) * delta_ / dySingle_ + start_);
  }

  float start_, delta_, dySingle_;
  double slope_, startDouble_, error_;  // set, and read, with the software type only
};

// A whole texel coordinate that runs along an edge: start + (t * delta) div dy, truncating
// toward zero.
class WholeTrack {
 public:
  WholeTrack() = default;
  WholeTrack(int64_t start, int64_t delta, int64_t dy) : start_(start), delta_(delta), dy_(dy) {}
  int64_t At(int64_t t) const { return start_ + t * delta_ / dy_; }

 private:
  int64_t start_, delta_, dy_;
};

SingleTrack TrackOf(float from, float to, int64_t dy) {
  return {from, Difference(from, to), static_cast<float>(dy)};
}
WholeTrack TrackOf(int64_t from, int64_t to, int64_t dy) { return {from, Difference(from, to), dy}; }

// start + trunc(t * delta / dy) for t = t0, t0 + 1, ... (dy > 0, t >= 0), kept as the value
// and a remainder: each row costs additions only and gives exactly the quotient that the
// division gives. With t >= 0 the truncation toward zero is the floor of |t * delta| / dy
// with the sign of delta, so the value moves by a whole step each row and by one more unit
// in delta's direction whenever the remainder reaches dy.
class ExactQuotientSteps {
 public:
  ExactQuotientSteps(int64_t start, int64_t delta, int64_t dy, int64_t t0) : dy_(dy) {
    const bool negative = delta < 0;
    const int64_t magnitude = negative ? -delta : delta;
    // A division is costly in the browser's 64-bit integers: each remainder comes from its
    // quotient, and an edge that starts at its upper corner (most do) needs no second one.
    const int64_t wholeStep = magnitude / dy;
    remainderStep_ = magnitude - wholeStep * dy;
    int64_t whole = 0;
    if (t0 != 0) {
      whole = t0 * magnitude / dy;
      remainder_ = t0 * magnitude - whole * dy;
    }
    value_ = negative ? start - whole : start + whole;
    step_ = negative ? -wholeStep : wholeStep;
    unit_ = negative ? -1 : 1;
  }
  int64_t Value() const { return value_; }
  void Advance() {
    value_ += step_;
    remainder_ += remainderStep_;
    if (remainder_ >= dy_) {
      value_ += unit_;
      remainder_ -= dy_;
    }
  }

 private:
  int64_t dy_;
  int64_t value_, step_, unit_;  // the value now, its whole step and its unit (both with delta's sign)
  int64_t remainderStep_, remainder_ = 0;
};

// One edge from an upper corner to a lower one (at least one row apart), walked down from
// row firstRow. Its column steps exactly; its values are evaluated directly from the row
// number, so rows carry no drift, and only for rows that paint.
template <class Value, int Count>
class Edge {
 public:
  Edge(const WalkCorner<Value, Count>& from, const WalkCorner<Value, Count>& to, int64_t firstRow)
      : startRow_(from.y), column_(from.x, to.x - from.x, to.y - from.y, firstRow - from.y) {
    for (int k = 0; k < Count; ++k) tracks_[k] = TrackOf(from.values[k], to.values[k], to.y - from.y);
  }

  int64_t Column() const { return column_.Value(); }
  void Advance() { column_.Advance(); }

  // Value k on row y, and for singles with the software type its double estimate.
  Value ValueAt(int k, int64_t y) const { return tracks_[k].At(y - startRow_); }
  common::DoubleEstimate EstimateAt(int k, int64_t y) const { return tracks_[k].Estimate(y - startRow_); }

 private:
  using Track = std::conditional_t<std::is_same_v<Value, float>, SingleTrack, WholeTrack>;
  int64_t startRow_;
  ExactQuotientSteps column_;
  std::array<Track, Count> tracks_;
};

// (b - a) / width in extended precision, rounded to a single; the values are singles or
// whole texel coordinates, the width a whole number of pixels, all exact in double.
template <class Value>
float SpanStep(Value a, Value b, int64_t width) {
  return common::ExtendedToSingle(
      [=] { return (static_cast<common::Extended>(b) - a) / static_cast<common::Extended>(width); },
      [&] {
        const double difference = static_cast<double>(b) - static_cast<double>(a);
        const double quotient = difference / static_cast<double>(width);
        // A span is at least one pixel wide, so |quotient| <= |difference|.
        return common::DoubleEstimate{quotient, common::ChainError(difference, difference)};
      });
}

// value + columns * step in extended precision, rounded to a single (columns < 2^31).
float AdvancedBy(float value, int64_t columns, float step) {
  return common::ExtendedToSingle([=] { return value + static_cast<common::Extended>(columns) * step; },
                                  [&] {
                                    const double advance = static_cast<double>(columns) * step;
                                    const double sum = advance + value;
                                    return common::DoubleEstimate{sum, common::ChainError(advance, sum)};
                                  });
}

// A value at a span's first painted column and its step per column, as singles.
struct SpanValue {
  float value, step;
};

// One row's span between two edges that cross it at columns xa < xb, which gives its
// values one at a time: a painter asks only for those it needs.
template <class EdgeType>
struct RowSpan {
  const EdgeType& left;
  const EdgeType& right;
  int64_t xa, xb, y;

  // Value k at the first painted column, and its step: step = (b - a) / (xb - xa), and a
  // span that starts left of the picture begins at column 0 with the value advanced by
  // |xa| steps.
  SpanValue Start(int k) const {
    const auto a = left.ValueAt(k, y), b = right.ValueAt(k, y);
    SpanValue start{static_cast<float>(a), SpanStep(a, b, xb - xa)};
    if (xa < 0) start.value = AdvancedBy(start.value, -xa, start.step);
    return start;
  }

  // Single values k and k + 1, in the browser both at once where the estimates settle them.
  std::array<SpanValue, 2> StartTwo(int k) const {
#if HOLLOWMERE_WASM_SIMD_ESTIMATES
    std::array<SpanValue, 2> both;
    if (EstimatedTwo(k, both)) return both;
#endif
    return {Start(k), Start(k + 1)};
  }

 private:
#if HOLLOWMERE_WASM_SIMD_ESTIMATES
  // Start's estimates for values k and k + 1 in the two lanes of pairs of doubles: the two
  // ends, the step (SpanStep) and, for a span that starts left of the picture, the advanced
  // value (AdvancedBy). False unless all of them settle.
  bool EstimatedTwo(int k, std::array<SpanValue, 2>& both) const {
    const common::DoubleEstimate leftFirst = left.EstimateAt(k, y), leftSecond = left.EstimateAt(k + 1, y);
    const common::DoubleEstimate rightFirst = right.EstimateAt(k, y), rightSecond = right.EstimateAt(k + 1, y);
    v128_t a, b, steps;
    if (!common::SinglesWithin(wasm_f64x2_make(leftFirst.value, leftSecond.value),
                               wasm_f64x2_make(leftFirst.error, leftSecond.error), a) ||
        !common::SinglesWithin(wasm_f64x2_make(rightFirst.value, rightSecond.value),
                               wasm_f64x2_make(rightFirst.error, rightSecond.error), b)) {
      return false;
    }
    const v128_t difference = wasm_f64x2_sub(wasm_f64x2_promote_low_f32x4(b), wasm_f64x2_promote_low_f32x4(a));
    const v128_t quotient = wasm_f64x2_div(difference, wasm_f64x2_splat(static_cast<double>(xb - xa)));
    if (!common::SinglesWithin(quotient, common::ChainErrors(difference, difference), steps)) return false;
    v128_t values = a;
    if (xa < 0) {
      const v128_t advance = wasm_f64x2_mul(wasm_f64x2_splat(static_cast<double>(-xa)), wasm_f64x2_promote_low_f32x4(steps));
      const v128_t sum = wasm_f64x2_add(advance, wasm_f64x2_promote_low_f32x4(a));
      if (!common::SinglesWithin(sum, common::ChainErrors(advance, sum), values)) return false;
    }
    both = {SpanValue{wasm_f32x4_extract_lane(values, 0), wasm_f32x4_extract_lane(steps, 0)},
            SpanValue{wasm_f32x4_extract_lane(values, 1), wasm_f32x4_extract_lane(steps, 1)}};
    return true;
  }
#endif
};

// Sorts the corners by row, top first, with three conditional exchanges (equal rows are
// never exchanged), and walks the rows that lie on the picture and in `rows`. The edges
// start at the first of those rows, where their columns and values are what a walk from
// the triangle's top would reach. A triangle on one row
// draws nothing; otherwise a flat top is raised and a flat bottom lowered by one row so
// that every edge is at least one row tall. A span of zero width draws nothing.
template <class Painter>
void WalkTriangle(std::array<WalkCorner<typename Painter::Value, Painter::Count>, 3> c, RowBand rows,
                  const Painter& painter) {
  if (c[0].y > c[1].y) std::swap(c[0], c[1]);
  if (c[0].y > c[2].y) std::swap(c[0], c[2]);
  if (c[1].y > c[2].y) std::swap(c[1], c[2]);
  if (c[0].y == c[2].y) return;
  if (c[0].y == c[1].y) --c[0].y;
  if (c[1].y == c[2].y) ++c[2].y;

  using EdgeType = Edge<typename Painter::Value, Painter::Count>;
  const int64_t firstRow = std::max<int64_t>(c[0].y, std::max(rows.first, 0));
  const int64_t lastRow = std::min<int64_t>(c[2].y, std::min<int64_t>(rows.last, LastRow));
  if (firstRow > lastRow) return;
  EdgeType longEdge(c[0], c[2], firstRow);
  EdgeType upperEdge(c[0], c[1], std::min(firstRow, c[1].y));
  EdgeType lowerEdge(c[1], c[2], std::max(firstRow, c[1].y + 1));
  for (int64_t y = firstRow; y <= lastRow; ++y) {
    EdgeType& shortEdge = y <= c[1].y ? upperEdge : lowerEdge;
    const int64_t longColumn = longEdge.Column(), shortColumn = shortEdge.Column();
    const int64_t left = std::min(longColumn, shortColumn), right = std::max(longColumn, shortColumn);
    if (left != right && left <= LastColumn && right >= 0) {
      const bool longOnLeft = longColumn < shortColumn;
      const RowSpan<EdgeType> span{longOnLeft ? longEdge : shortEdge, longOnLeft ? shortEdge : longEdge, left, right, y};
      painter.PaintSpan(span, static_cast<int>(std::max<int64_t>(left, 0)), static_cast<int>(std::min(right, LastColumn)));
    }
    longEdge.Advance();
    shortEdge.Advance();
  }
}

#if HOLLOWMERE_WASM_SIMD_TEXELS
// Four pixels' values, value by value: lanes[k] holds value k of the four pixels.
struct PixelQuad {
  std::array<v128_t, 3> lanes;
};

// The values of four pixels from a vector of up to three values of the first (one in each
// lane) and their steps, which it leaves at the fifth pixel: the same additions, in the
// same order, as a pixel-by-pixel walk makes.
inline PixelQuad FourSteps(v128_t& values, v128_t steps) {
  const v128_t p0 = values;
  const v128_t p1 = wasm_f32x4_add(p0, steps);
  const v128_t p2 = wasm_f32x4_add(p1, steps);
  const v128_t p3 = wasm_f32x4_add(p2, steps);
  values = wasm_f32x4_add(p3, steps);
  // Transposed: (value 0 of p0..p3), (value 1 ...), (value 2 ...).
  const v128_t low01 = wasm_i32x4_shuffle(p0, p1, 0, 4, 1, 5), low23 = wasm_i32x4_shuffle(p2, p3, 0, 4, 1, 5);
  const v128_t high01 = wasm_i32x4_shuffle(p0, p1, 2, 6, 3, 7), high23 = wasm_i32x4_shuffle(p2, p3, 2, 6, 3, 7);
  return {{wasm_i32x4_shuffle(low01, low23, 0, 1, 4, 5), wasm_i32x4_shuffle(low01, low23, 2, 3, 6, 7),
           wasm_i32x4_shuffle(high01, high23, 0, 1, 4, 5)}};
}

// The lanes of the four pixels from column x that lie in a span ending at column last: a
// span's last block may run past its end (though never past the row's), with its values
// formed but none of its pixels past the end touched.
inline v128_t LanesUpTo(int x, int last) {
  return wasm_i32x4_le(wasm_i32x4_add(wasm_i32x4_make(0, 1, 2, 3), wasm_i32x4_splat(x)), wasm_i32x4_splat(last));
}

// The last column at which a block of four may start in a span ending at column last: on
// the span and with all four pixels on the row (one comparison a block).
inline int LastBlockStart(int last) { return std::min<int>(last, LastColumn - (QuadLanes - 1)); }
#endif

// Whether the stored depth of any pixel from column first to last passes `test`, which
// answers for one depth and, in the browser, for four at a time (a mask of lanes).
template <class DepthTest>
bool AnyDepth(const float* depth, int first, int last, const DepthTest& test) {
  int x = first;
#if HOLLOWMERE_WASM_SIMD_TEXELS
  const int lastBlock = LastBlockStart(last);
  for (; x <= lastBlock; x += QuadLanes) {
    if (wasm_v128_any_true(wasm_v128_and(test(wasm_v128_load(depth + x)), LanesUpTo(x, last)))) return true;
  }
#endif
  for (; x <= last; ++x) {
    if (test(depth[x])) return true;
  }
  return false;
}

// A pixel still empty since the depth buffer was cleared.
struct IsEmpty {
  bool operator()(float stored) const { return stored == EmptyDepth; }
#if HOLLOWMERE_WASM_SIMD_TEXELS
  v128_t operator()(v128_t stored) const { return wasm_f32x4_eq(stored, wasm_f32x4_splat(EmptyDepth)); }
#endif
};

// A pixel whose stored depth lies below a level.
struct IsBelow {
  float level;
  bool operator()(float stored) const { return stored < level; }
#if HOLLOWMERE_WASM_SIMD_TEXELS
  v128_t operator()(v128_t stored) const { return wasm_f32x4_lt(stored, wasm_f32x4_splat(level)); }
#endif
};

// A w that no pixel of a triangle with these corners exceeds: the corners' largest plus
// 2^-12 of their largest magnitude, or infinity for a corner that is not a number. A span
// starts and ends at values interpolated along its edges, which stay within the edges'
// corners but for the rounding of an edge's difference to a single (2^-23 of the
// magnitude), and its steps drift from the line between them by their roundings: at most
// 640 additions, each within half a single's last place, and the step's own rounding; less
// than 2^-14.5 of the magnitude in all. So a span whose stored depths all reach the
// ceiling draws nothing, whatever its values.
float DepthCeiling(float w0, float w1, float w2) {
  const float largest = std::max({w0, w1, w2});
  const float magnitude = std::max({std::fabs(w0), std::fabs(w1), std::fabs(w2)});
  const float ceiling = largest + magnitude * 0x1p-12f;
  return std::isnan(w0) || std::isnan(w1) || std::isnan(w2) || std::isnan(ceiling) ? std::numeric_limits<float>::infinity()
                                                                                  : ceiling;
}

// Whether the stored depth of any pixel of the triangle's box on the picture, within
// `rows`, passes `test` (AnyDepth's). A triangle whose spans could paint only such pixels
// paints nothing when its box has none (a span lies between its corners' columns and
// rows), and is not walked: a perspective triangle whose box holds no depth below its
// ceiling (about two in five triangles of scenes 1 and 2), a backdrop's with no empty
// pixel.
template <class DepthTest>
bool AnyDepthInBox(const TScreenCorner& c0, const TScreenCorner& c1, const TScreenCorner& c2, RowBand rows,
                   const DepthTest& test) {
  const RowBand box = TriangleRows(c0, c1, c2);
  const int top = std::max({box.first, rows.first, 0}), bottom = std::min({box.last, rows.last, WorkHeight - 1});
  const int left = std::max(std::min({c0.X, c1.X, c2.X}), 0);
  const int right = std::min(std::max({c0.X, c1.X, c2.X}), static_cast<int32_t>(LastColumn));
  if (left > right) return false;
  for (int y = top; y <= bottom; ++y) {
    if (AnyDepth(DepthBuffer.data() + y * FrameWidth, left, right, test)) return true;
  }
  return false;
}

// Whether a span draws any pixel: w stepped across it as the painting steps it, against
// the stored depth. A span that lies wholly behind nearer ones (about half of them in
// scenes 1 and 2, a tenth in scene 7) needs none of its other values.
bool AnyNearer(const float* depth, int first, int last, SpanValue w) {
  float value = w.value;
  for (int x = first; x <= last; ++x) {
    if (depth[x] < value) return true;
    value += w.step;
  }
  return false;
}

// Perspective spans: w, and for a textured span u*w and v*w, step linearly; a pixel is
// drawn only where the stored depth is strictly less than w (a hidden pixel costs the
// test and the steps), and then receives w and the texel at (u*w / w, v*w / w). A span
// whose stored depths all reach the triangle's depth ceiling forms no values at all (about
// nine in ten of the hidden spans of scenes 1 and 2), and a textured span's u*w and v*w are
// formed only when it draws a pixel. In the browser a textured span goes four pixels at a
// time, as the affine one does: the values step one pixel after another as before, then
// the four texel offsets are formed together in wasm's vectors (texture_map.h), unless all
// four pixels are hidden; a span's last block may run past its end, its lanes there
// masked, and only the last columns of the row, and every pixel on other machines, go one
// at a time.
template <bool Textured>
struct PerspectivePainter {
  using Value = float;
  static constexpr int Count = Textured ? 3 : 1;  // w, u*w, v*w
  const uint8_t* map;                             // textured only
  float depthCeiling;                             // DepthCeiling of the triangle's corners

  template <class Span>
  void PaintSpan(const Span& span, int first, int last) const {
    float* const depth = DepthBuffer.data() + span.y * FrameWidth;
    if (!AnyDepth(depth, first, last, IsBelow{depthCeiling})) return;
    const SpanValue w = span.Start(0);
    if constexpr (Textured) {
      if (AnyNearer(depth, first, last, w)) {
        const auto [uw, vw] = span.StartTwo(1);
        PaintTextured(span.y, first, last, w, uw, vw);
      }
    } else {
      float value = w.value;
      for (int x = first; x <= last; ++x) {
        if (depth[x] < value) depth[x] = value;
        value += w.step;
      }
    }
  }

  void PaintTextured(int64_t y, int first, int last, SpanValue w, SpanValue uw, SpanValue vw) const {
    float* const depth = DepthBuffer.data() + y * FrameWidth;
    uint8_t* const pixels = WorkBuffer.data() + y * FrameWidth;
    int x = first;
#if HOLLOWMERE_WASM_SIMD_TEXELS
    // (w, u*w, v*w) in one vector, stepped one pixel after another: each lane's sum is the
    // scalar one.
    v128_t values = wasm_f32x4_make(w.value, uw.value, vw.value, 0);
    const v128_t steps = wasm_f32x4_make(w.step, uw.step, vw.step, 0);
    const int lastBlock = LastBlockStart(last);
    for (; x <= lastBlock; x += QuadLanes) {
      const PixelQuad quad = FourSteps(values, steps);
      const v128_t stored = wasm_v128_load(depth + x);
      const v128_t nearer = wasm_v128_and(wasm_f32x4_lt(stored, quad.lanes[0]), LanesUpTo(x, last));
      const int drawn = wasm_i32x4_bitmask(nearer);
      if (drawn == 0) continue;
      wasm_v128_store(depth + x, wasm_v128_bitselect(quad.lanes[0], stored, nearer));
      QuadOffsets offsets;
      if (!QuickPerspectiveTexelOffsets(quad.lanes[1], quad.lanes[2], quad.lanes[0], offsets)) {
        offsets = PerspectiveTexelOffsets(quad.lanes[1], quad.lanes[2], quad.lanes[0]);
      }
      for (int k = 0; k < QuadLanes; ++k) {
        if (drawn & (1 << k)) pixels[x + k] = map[offsets[k]];
      }
    }
    w.value = wasm_f32x4_extract_lane(values, 0);
    uw.value = wasm_f32x4_extract_lane(values, 1);
    vw.value = wasm_f32x4_extract_lane(values, 2);
#endif
    for (; x <= last; ++x) {
      if (depth[x] < w.value) {
        depth[x] = w.value;
        pixels[x] = map[PerspectiveTexelOffset(uw.value, vw.value, w.value)];
      }
      w.value += w.step;
      uw.value += uw.step;
      vw.value += vw.step;
    }
  }
};

// Affine spans: texel column and row step linearly in screen space; every pixel is drawn,
// or with EmptyOnly only those still empty since the depth buffer was cleared, and a span
// with none of them forms no values (in the browser four at a time, as the textured spans).
template <bool EmptyOnly>
struct AffinePainter {
  using Value = int64_t;
  static constexpr int Count = 2;  // texel column, texel row
  const uint8_t* map;

  template <class Span>
  void PaintSpan(const Span& span, int first, int last) const {
    const float* const depth = DepthBuffer.data() + span.y * FrameWidth;
    if (EmptyOnly && !AnyDepth(depth, first, last, IsEmpty{})) return;
    uint8_t* const pixels = WorkBuffer.data() + span.y * FrameWidth;
    SpanValue u = span.Start(0), v = span.Start(1);
    int x = first;
#if HOLLOWMERE_WASM_SIMD_TEXELS
    v128_t values = wasm_f32x4_make(u.value, v.value, 0, 0);
    const v128_t steps = wasm_f32x4_make(u.step, v.step, 0, 0);
    const int lastBlock = LastBlockStart(last);
    for (; x <= lastBlock; x += QuadLanes) {
      const PixelQuad quad = FourSteps(values, steps);
      v128_t lanes = LanesUpTo(x, last);
      if constexpr (EmptyOnly) lanes = wasm_v128_and(lanes, wasm_f32x4_eq(wasm_v128_load(depth + x), wasm_f32x4_splat(EmptyDepth)));
      const int painted = wasm_i32x4_bitmask(lanes);
      if (painted == 0) continue;
      const QuadOffsets offsets = TexelOffsets(quad.lanes[0], quad.lanes[1]);
      for (int k = 0; k < QuadLanes; ++k) {
        if (painted & (1 << k)) pixels[x + k] = map[offsets[k]];
      }
    }
    u.value = wasm_f32x4_extract_lane(values, 0);
    v.value = wasm_f32x4_extract_lane(values, 1);
#endif
    for (; x <= last; ++x) {
      if (!EmptyOnly || depth[x] == EmptyDepth) pixels[x] = map[TexelOffset(u.value, v.value)];
      u.value += u.step;
      v.value += v.step;
    }
  }
};

// A whole texel coordinate times w, formed in extended precision and rounded to a single.
// A texel below 2^29 in magnitude times w (24 bits) has at most 53 significant bits, so
// double forms the product exactly, as extended precision does, zero's sign included.
// Larger texels (only a corrupt mesh has them) take the software type's form out of line.
float TexelTimesW(int32_t texel, float w) {
  const auto exact = [=] { return static_cast<common::Extended>(texel) * w; };
  if constexpr (common::SoftwareExtended) {
    constexpr int32_t exactLimit = 1 << 29;
    if (texel > -exactLimit && texel < exactLimit) return static_cast<float>(static_cast<double>(texel) * w);
    return common::SingleFromExactForm(exact);
  }
  return static_cast<float>(exact());
}

WalkCorner<float, 3> TexturedCorner(const TScreenCorner& c) {
  return {HeldPosition(c.X), HeldPosition(c.Y),
          {c.W, TexelTimesW(c.TexelU, c.W), TexelTimesW(c.TexelV, c.W)}};
}

WalkCorner<float, 1> DepthCorner(const TScreenCorner& c) { return {HeldPosition(c.X), HeldPosition(c.Y), {c.W}}; }

WalkCorner<int64_t, 2> AffineCorner(const TScreenCorner& c) {
  return {HeldPosition(c.X), HeldPosition(c.Y), {c.TexelU, c.TexelV}};
}

}  // namespace

RowBand TriangleRows(const TScreenCorner& c0, const TScreenCorner& c1, const TScreenCorner& c2) {
  const int64_t top = std::min({c0.Y, c1.Y, c2.Y}), bottom = std::max({c0.Y, c1.Y, c2.Y});
  return {static_cast<int>(std::clamp<int64_t>(top - 1, -1, WorkHeight)),
          static_cast<int>(std::clamp<int64_t>(bottom + 1, -1, WorkHeight))};
}

void FillTexturedTriangle(const TScreenCorner& c0, const TScreenCorner& c1, const TScreenCorner& c2,
                          const TTextureMap& map, RowBand rows) {
  const float ceiling = DepthCeiling(c0.W, c1.W, c2.W);
  if (!AnyDepthInBox(c0, c1, c2, rows, IsBelow{ceiling})) return;
  WalkTriangle({TexturedCorner(c0), TexturedCorner(c1), TexturedCorner(c2)}, rows,
               PerspectivePainter<true>{map.data(), ceiling});
}

void FillDepthTriangle(const TScreenCorner& c0, const TScreenCorner& c1, const TScreenCorner& c2, RowBand rows) {
  const float ceiling = DepthCeiling(c0.W, c1.W, c2.W);
  if (!AnyDepthInBox(c0, c1, c2, rows, IsBelow{ceiling})) return;
  WalkTriangle({DepthCorner(c0), DepthCorner(c1), DepthCorner(c2)}, rows, PerspectivePainter<false>{nullptr, ceiling});
}

void FillAffineTriangle(const TScreenCorner& c0, const TScreenCorner& c1, const TScreenCorner& c2,
                        const TTextureMap& map, RowBand rows, AffineCover cover) {
  if (c0.X < 0 && c1.X < 0 && c2.X < 0) return;
  if (c0.X > LastColumn && c1.X > LastColumn && c2.X > LastColumn) return;
  const std::array corners{AffineCorner(c0), AffineCorner(c1), AffineCorner(c2)};
  if (cover == AffineCover::EmptyPixels) {
    if (!AnyDepthInBox(c0, c1, c2, rows, IsEmpty{})) return;
    WalkTriangle(corners, rows, AffinePainter<true>{map.data()});
  } else {
    WalkTriangle(corners, rows, AffinePainter<false>{map.data()});
  }
}

}  // namespace hm::engine
