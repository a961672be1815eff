// Scene 7's lamp flare: a small white-hot centre in a soft glow and a wide faint halo, all
// round and smooth (no rays), reaching 0 well inside the square. The same picture is the
// great light of scene 8 and the rising sun of scene b, blown up several times, so it has
// no fine detail that would show as blocks when magnified.
#include <algorithm>
#include <cmath>

#include "scene7/scene7.h"

namespace hm::content::scene7 {

GreyImage LampFlare() {
  constexpr int kSize = 256;
  constexpr float kReach = 0.86f;  // the glow ends here, as a share of the half-width
  GreyImage image(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float dx = (x - 127.5f) / 128, dy = (y - 127.5f) / 128;
      const float r = std::sqrt(dx * dx + dy * dy);
      if (r >= kReach) continue;
      const float fade = 1 - (r / kReach) * (r / kReach);
      const float core = 255 * std::exp(-(r / 0.05f) * (r / 0.05f));
      const float glow = 170 * std::exp(-r / 0.12f);
      const float halo = 80 * std::exp(-(r / 0.4f) * (r / 0.4f));
      image.At(x, y) = std::min(255.0f, (core + glow + halo) * fade * fade * fade);
    }
  }
  return image;
}

}  // namespace hm::content::scene7
