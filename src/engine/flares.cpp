// The flare stage: place the square on screen, clip it, and add the image (cropped, not
// squeezed, where clipped). One walker serves both flares; the depth test is a template
// parameter.
#include "engine/flares.h"

#include <algorithm>
#include <cmath>

#include "common/numbers.h"
#include "engine/camera.h"
#include "engine/frame_buffers.h"
#include "engine/painting.h"
#include "engine/projection.h"

namespace hm::engine {

namespace {

constexpr float FlareNearLimit = 30.0f;  // camera-space z of the centre
constexpr int32_t MaxHalfWidth = 1 << 20;  // far beyond any picture; keeps the square's sums in range

// A flare's square on the screen, clipped to the picture's columns.
struct PlacedFlare {
  const uint8_t* image;
  int64_t left, top, span;  // the square's corner and its width less one, in pixels
  int64_t firstColumn, lastColumn;
  double depth;  // 1/z of the centre
};

template <bool DepthTested>
void PaintFlareRows(const PlacedFlare& flare, RowBand rows) {
  for (int64_t y = rows.first; y <= rows.last; ++y) {
    const uint8_t* imageRow = flare.image + ((y - flare.top) * 255 / flare.span) * 256;
    const int64_t rowStart = y * FrameWidth;
    for (int64_t x = flare.firstColumn; x <= flare.lastColumn; ++x) {
      if constexpr (DepthTested) {
        if (!(flare.depth > DepthBuffer[rowStart + x])) continue;
      }
      const int sum = WorkBuffer[rowStart + x] + imageRow[(x - flare.left) * 255 / flare.span];
      WorkBuffer[rowStart + x] = static_cast<uint8_t>(sum > 255 ? 255 : sum);
    }
  }
}

template <bool DepthTested>
void AddFlare(const TFlare& flare) {
  const common::Extended dx = static_cast<common::Extended>(flare.X) - EngineCamera.PosX;
  const common::Extended dy = static_cast<common::Extended>(flare.Y) - EngineCamera.PosY;
  const common::Extended dz = static_cast<common::Extended>(flare.Z) - EngineCamera.PosZ;
  const float cx = static_cast<float>(dx * ViewMatrix[0][0] + dy * ViewMatrix[0][1] + dz * ViewMatrix[0][2]);
  const float cy = static_cast<float>(dx * ViewMatrix[1][0] + dy * ViewMatrix[1][1] + dz * ViewMatrix[1][2]);
  const float cz = static_cast<float>(dx * ViewMatrix[2][0] + dy * ViewMatrix[2][1] + dz * ViewMatrix[2][2]);
  if (!(cz > FlareNearLimit)) return;

  const common::Extended offsetX = FocalFactor.exact * cx * Zoom / cz;  // column minus the centre
  const int64_t sx = common::RoundToInt(offsetX + ScreenCentreX.exact);
  const int64_t sy = ProjectRow(FocalFactor, cy, cz).Rounded();
  // The projected Size, as the difference of two projections.
  const common::Extended edgeX = (static_cast<common::Extended>(cx) + flare.Size) * FocalFactor.exact * Zoom / cz;
  const int64_t halfWidth = std::min(common::RoundToInt(common::Abs(offsetX - edgeX)), MaxHalfWidth);
  if (halfWidth <= 0) return;

  const int64_t left = sx - halfWidth, right = sx + halfWidth;
  const int64_t top = sy - halfWidth, bottom = sy + halfWidth;
  if (right < 0 || bottom < 0) return;
  const int64_t firstColumn = std::max<int64_t>(left, 0), firstRow = std::max<int64_t>(top, 0);
  if (firstColumn > FrameWidth - 1 || firstRow > WorkHeight - 1) return;
  const int64_t lastColumn = std::min<int64_t>(right, FrameWidth - 1);
  const int64_t lastRow = std::min<int64_t>(bottom, WorkHeight - 1);

  // The flare's 1/cz against a stored depth d (a single): the product d * cz of two singles
  // is exact in 48 bits, so 1/cz is d itself or lies at least 2^-48 of its size away from
  // it. Rounding 1/cz to double moves it by at most 2^-53 of its size (to extended, less):
  // neither carries it onto or across d, so the comparison in double is the extended one.
  const PlacedFlare placed{flare.Image, left, top, 2 * halfWidth, firstColumn, lastColumn, 1.0 / cz};
  PaintRows({static_cast<int>(firstRow), static_cast<int>(lastRow)},
            [placed](RowBand rows) { PaintFlareRows<DepthTested>(placed, rows); });
}

}  // namespace

void DrawFlare(const TFlare& flare) { AddFlare<false>(flare); }

void DrawFlareDepthTested(const TFlare& flare) { AddFlare<true>(flare); }

}  // namespace hm::engine
