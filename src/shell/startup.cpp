// The start-up sequence, in the show's order.
#include "shell/startup.h"

#include <array>
#include <cstdio>
#include <string>

#include "assets/catalogue.h"
#include "assets/palette_bitmap.h"
#include "common/diagnostics.h"
#include "engine/camera.h"
#include "engine/frame_buffers.h"
#include "engine/mesh.h"
#include "engine/painting.h"
#include "scenes/random.h"
#include "scenes/scene4.h"
#include "scenes/show_assets.h"
#include "scenes/show_state.h"
#include "shell/timeline.h"

namespace hm::shell {
namespace {

constexpr const char* PaletteFile = "demo.bmp";

std::array<uint8_t, MusicCapacity> MusicBuffer{};
size_t MusicSize = 0;

// VisibleFrame as the loading screen left it: every run of the show starts from it.
std::array<uint8_t, engine::FramePixels> LoadingScreen{};

// Draws the first frame of every slot once, then start-up puts back everything a run
// changes. The show's first frame of each slot then finds its buffers already in memory
// and, in the browser, its code already compiled, instead of paying for that in a frame.
void WarmUpEverySlot() {
  for (int slot = 0; slot < SlotCount; ++slot) {
    scenes::ShowTime = SlotStart(slot);
    DispatchScene(scenes::ShowTime);
  }
  engine::FinishPainting();
}

}  // namespace

size_t ReadMusicFile(const char* path) {
  MusicSize = 0;
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) {
    common::Warn(std::string(path) + ": cannot be opened; the show runs without music");
    return 0;
  }
  MusicSize = std::fread(MusicBuffer.data(), 1, MusicCapacity, file);
  if (MusicSize == MusicCapacity && std::fgetc(file) != EOF) {
    common::Warn(std::string(path) + ": larger than 10000000 bytes; the first 10000000 are played");
  }
  std::fclose(file);
  return MusicSize;
}

void ResetToShowStart() {
  scenes::ResetRandom();
  // Scene 4's cloud takes the first draws of the shared generator.
  scenes::BuildParticleCloud();
  scenes::ResetShowState();
  scenes::ResetFlarePlacements();
  engine::ResetEngineView();
  engine::ResetMeshState();
  engine::VisibleFrame = LoadingScreen;
  engine::WorkBuffer.fill(0);
}

void StartShow(const StartupPlan& plan) {
  const platform::Palette loadingPalette = assets::LoadPaletteFromBitmap(PaletteFile);
  assets::LoadLoadingScreen();
  LoadingScreen = engine::VisibleFrame;
  if (plan.display != nullptr) {
    plan.display->Present(0, engine::VisibleFrame.data(), loadingPalette);
    plan.display->Present(0, engine::VisibleFrame.data(), loadingPalette);
  }
  assets::LoadCatalogue();
  ReadMusicFile(MusicFile);
  ResetToShowStart();
  WarmUpEverySlot();
  ResetToShowStart();
  if (plan.music != nullptr) PlayMusic(*plan.music, plan.startMs);
}

void PlayMusic(platform::Music& music, int32_t startMs) {
  if (MusicSize > 0) music.Play(MusicBuffer.data(), MusicSize, startMs);
}

}  // namespace hm::shell
