// The ten slots and the dispatch to their scenes.
#include "shell/timeline.h"

#include "scenes/scenes.h"

namespace hm::shell {
namespace {

struct Slot {
  int32_t start;  // ms, included
  int32_t end;    // ms, not included
  char scene;     // the scene's name, '0'..'9' or 'a'..'c'
  void (*frame)(int32_t t);
};

// In playing order, each start equal to the end before it, so no time falls between slots. The
// index is the slot number the functions below take; the scene names follow no such order.
constexpr Slot Slots[SlotCount] = {
    {0, 21785, '0', scenes::Scene0Frame},       {21785, 43570, '1', scenes::Scene1Frame},
    {43570, 87140, '4', scenes::Scene4Frame},   {87140, 130710, '2', scenes::Scene2Frame},
    {130710, 174280, '7', scenes::Scene7Frame}, {174280, 217850, '8', scenes::Scene8Frame},
    {217850, 261420, 'a', scenes::SceneAFrame}, {261420, 304990, '9', scenes::Scene9Frame},
    {304990, 348560, 'b', scenes::SceneBFrame}, {348560, 392130, 'c', scenes::SceneCFrame},
};
// Stops the build if the table and ShowLength drift apart.
static_assert(Slots[SlotCount - 1].end == ShowLength);

}  // namespace

std::optional<SceneCall> FindSlot(int32_t showTime) {
  for (int i = 0; i < SlotCount; ++i) {
    // Time -40 lands in slot 0 with t = -40; 21785 is past slot 0's end and gives slot 1 with t =
    // 0.
    const bool afterStart = i == 0 || showTime >= Slots[i].start;
    if (afterStart && showTime < Slots[i].end) return SceneCall{i, showTime - Slots[i].start};
  }
  return std::nullopt;
}

void DispatchScene(int32_t showTime) {
  if (const auto call = FindSlot(showTime)) Slots[call->slot].frame(call->t);
}

// The slot is not checked: it must be from 0 to SlotCount - 1.
int32_t SlotStart(int slot) { return Slots[slot].start; }

char SlotScene(int slot) { return Slots[slot].scene; }

}  // namespace hm::shell
