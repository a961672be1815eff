// Camera paths keyed evenly over a flight.
#include "kit/slot_path.h"

#include <string>

#include "content_error.h"

namespace hm::content {

std::vector<engine::TCameraPose> EvenlyKeyedPath(int span, int keys, int leftover,
                                                 const std::function<PathKey(int ms)>& at) {
  // Needs at least three keys, since keys - 2 divides. For 10000 ms and 9 keys a segment is 1428
  // ms and 4 ms are left over.
  const int segment = span / (keys - 2);
  if (span - (keys - 2) * segment > leftover)
    throw ContentError(std::to_string(keys) + " keys leave more than " + std::to_string(leftover) + " ms of a " +
                       std::to_string(span) + " ms flight after their last segment");
  std::vector<PathKey> poses;
  // The last key lies one segment beyond the last whole one, so `at` can be asked for a time past
  // span.
  for (int i = 0; i < keys; ++i) poses.push_back(at(i * segment));
  return LookAtPath(poses);
}

}  // namespace hm::content
