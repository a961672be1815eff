// Key handling: Esc ends the show; the camera keys move the show camera, all arithmetic in
// extended precision and each result stored back as a single; u logs the pose.
#include "shell/keys.h"

#include "common/extended.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "scenes/show_state.h"

namespace hm::shell {
namespace {

using scenes::CamStep;

constexpr common::Extended RollStep = common::ExtendedPi / 32;  // radians per 7 or 9

// Moves the camera in the x-z plane by `along` steps along the heading and `across` steps
// to the right of it; z first, then x.
void MoveInPlane(int along, int across) {
  const common::Extended heading = scenes::CamRotY;
  const common::Extended sine = common::Sin(heading), cosine = common::Cos(heading);
  if (along != 0) {
    scenes::CamZ = static_cast<float>(scenes::CamZ + along * cosine * CamStep);
    scenes::CamX = static_cast<float>(scenes::CamX - along * sine * CamStep);
  } else {
    scenes::CamZ = static_cast<float>(scenes::CamZ + across * sine * CamStep);
    scenes::CamX = static_cast<float>(scenes::CamX + across * cosine * CamStep);
  }
}

// Appends the pose line to the log, which must already exist; otherwise nothing happens.
void AppendCameraLog() {
  std::FILE* log = std::fopen(CameraLogName, "r+b");
  if (log == nullptr) return;
  const std::string line = CameraLogLine();
  if (std::fseek(log, 0, SEEK_END) == 0) std::fwrite(line.data(), 1, line.size(), log);
  std::fclose(log);
}

}  // namespace

std::string FormatFixed(float value, int decimals) {
  if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
  // A single's exact decimal expansion has at most 149 digits after the point.
  char exact[256];
  std::snprintf(exact, sizeof exact, "%.150f", std::fabs(static_cast<double>(value)));
  std::string digits = exact;
  const size_t point = digits.find('.');
  const bool roundUp = digits[point + decimals + 1] >= '5';  // half or more: away from zero
  digits.resize(point + decimals + 1);
  for (size_t i = digits.size(); roundUp && i-- > 0;) {
    if (digits[i] == '.') continue;
    if (digits[i] != '9') {
      ++digits[i];
      break;
    }
    digits[i] = '0';
    if (i == 0) digits.insert(digits.begin(), '1');
  }
  return (value < 0 ? "-" : "") + digits;
}

std::string CameraLogLine() {
  return FormatFixed(scenes::CamX, 4) + ' ' + FormatFixed(scenes::CamY, 4) + ' ' + FormatFixed(scenes::CamZ, 4) +
         ' ' + FormatFixed(scenes::CamRotX, 6) + ' ' + FormatFixed(scenes::CamRotY, 6) + ' ' +
         FormatFixed(scenes::CamRotZ, 6) + "\r\n";
}

bool HandleKey(char key) {
  switch (key) {
    case EscapeKey: return true;
    case 's': CamStep = 55; break;
    case 'd': CamStep = 5; break;
    case 'z': scenes::CamY = static_cast<float>(static_cast<common::Extended>(scenes::CamY) + CamStep); break;
    case 'a': scenes::CamY = static_cast<float>(static_cast<common::Extended>(scenes::CamY) - CamStep); break;
    case '7': scenes::CamRotZ = static_cast<float>(scenes::CamRotZ + RollStep); break;
    case '9': scenes::CamRotZ = static_cast<float>(scenes::CamRotZ - RollStep); break;
    case 'i': MoveInPlane(1, 0); break;
    case 'k': MoveInPlane(-1, 0); break;
    case 'l': MoveInPlane(0, 1); break;
    case 'j': MoveInPlane(0, -1); break;
    case 'u': AppendCameraLog(); break;
    default: break;
  }
  return false;
}

bool HandlePendingEvents(platform::Display& display, const KeyHandler& handleKey) {
  const platform::InputEvents events = display.PumpEvents();
  if (events.quit) return false;
  for (int i = 0; i < events.keyCount; ++i) {
    if (handleKey(events.keys[i])) return false;
  }
  return true;
}

}  // namespace hm::shell
