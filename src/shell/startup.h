// Start-up: the loading screen, the asset catalogue, the music, the hold, and the show's
// first state. Live and offline runs share it; only the parts with a device differ.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/display.h"
#include "platform/music.h"

namespace hm::shell {

inline constexpr size_t MusicCapacity = 10'000'000;  // bytes of MP3 the show can hold
inline constexpr double LoadingHoldMs = 7000.0;      // the loading screen's hold after loading
inline constexpr const char* MusicFile = "data/qenn_hollow.mp3";  // the soundtrack, in the data folder

struct StartupPlan {
  platform::Display* display = nullptr;  // shows the loading screen; none offline
  platform::Music* music = nullptr;      // plays the soundtrack; none offline
  int32_t startMs = 0;                   // where the music starts
};

// Runs start-up in the working directory (the show's data folder): the loading screen, the
// assets, the music file, the first frame of every slot drawn once and put back (so no
// frame of the show pays for a first touch), and the show's first state; then the music
// starts, if there is a player for it. The live show (shell/live_show.h) holds the loading screen before it
// starts the music itself.
void StartShow(const StartupPlan& plan);

// Starts the soundtrack start-up read at startMs (nothing when there is none).
void PlayMusic(platform::Music& music, int32_t startMs);

// Puts everything a run of the show changes back to how start-up leaves it for the first
// frame: the random generator at seed 0 with scene 4's cloud drawn from it again, the show
// state (frame parameters, show camera, move step), the engine's view and mesh state,
// VisibleFrame holding the loading screen and a cleared WorkBuffer. What scenes rewrite
// before every use (the scratch meshes, scene 0's composite, scene 4's moved cloud, the
// placement of the flares of scenes 7, 8 and a) carries nothing from one frame to the
// next and is left as it is.
void ResetToShowStart();

// Reads the whole MP3 into the music buffer; a file over MusicCapacity is cut there, with a
// warning. Returns the number of bytes held (0 when the file is missing).
size_t ReadMusicFile(const char* path);

}  // namespace hm::shell
