// The ten slots and the dispatch to their scenes.
#include "shell/timeline.h"

#include "scenes/scenes.h"

namespace hm::shell {
namespace {

struct Slot {
  int32_t start;  // ms, included
  int32_t end;    // ms, not included
  void (*frame)(int32_t t);
};

constexpr Slot Slots[SlotCount] = {
    {0, 21785, scenes::Scene0Frame},       {21785, 43570, scenes::Scene1Frame},
    {43570, 87140, scenes::Scene4Frame},   {87140, 130710, scenes::Scene2Frame},
    {130710, 174280, scenes::Scene7Frame}, {174280, 217850, scenes::Scene8Frame},
    {217850, 261420, scenes::SceneAFrame}, {261420, 304990, scenes::Scene9Frame},
    {304990, 348560, scenes::SceneBFrame}, {348560, 392130, scenes::SceneCFrame},
};
static_assert(Slots[SlotCount - 1].end == ShowLength);

}  // namespace

std::optional<SceneCall> FindSlot(int32_t showTime) {
  for (int i = 0; i < SlotCount; ++i) {
    const bool afterStart = i == 0 || showTime >= Slots[i].start;
    if (afterStart && showTime < Slots[i].end) return SceneCall{i, showTime - Slots[i].start};
  }
  return std::nullopt;
}

void DispatchScene(int32_t showTime) {
  if (const auto call = FindSlot(showTime)) Slots[call->slot].frame(call->t);
}

int32_t SlotStart(int slot) { return Slots[slot].start; }

}  // namespace hm::shell
