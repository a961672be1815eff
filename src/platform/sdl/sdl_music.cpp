// Music playback through SDL2_mixer.
#include "platform/sdl/sdl_music.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "common/diagnostics.h"

namespace hm::platform {

SdlMusic::~SdlMusic() { Stop(); }

void SdlMusic::Play(const uint8_t* data, size_t size, int32_t startMs) {
  // Opened in this order, subsystem before mixer; Stop undoes it in reverse, and only once
  // audioOpen_ is set.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 2048) != 0) {
    common::Warn(std::string("no sound device (") + SDL_GetError() + "); the show runs without music");
    return;
  }
  audioOpen_ = true;
  Mix_Init(MIX_INIT_MP3);
  // The stream reads the caller's bytes in place, so data must stay valid until Stop; the final 1
  // lets the mixer close the stream itself.
  music_ = Mix_LoadMUS_RW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1);
  if (music_ == nullptr) {
    common::Warn(std::string("data/qenn_hollow.mp3: cannot be decoded (") + Mix_GetError() +
                 "); the show runs without music");
    // audioOpen_ stays true, so Stop still closes the device, while the null music_ turns Pause,
    // Resume and Seek into no-ops.
    return;
  }
  Mix_PlayMusic(music_, 0);
  // The mixer counts in seconds: 1500 ms becomes 1.5.
  if (startMs > 0) Mix_SetMusicPosition(startMs / 1000.0);
}

void SdlMusic::Pause() {
  if (music_ != nullptr) Mix_PauseMusic();
}

void SdlMusic::Resume() {
  if (music_ != nullptr) Mix_ResumeMusic();
}

void SdlMusic::Seek(double ms) {
  if (music_ == nullptr) return;
  if (Mix_PlayingMusic() == 0) Mix_PlayMusic(music_, 0);  // it had played to its end
  Mix_SetMusicPosition(ms / 1000.0);
}

std::optional<double> SdlMusic::PositionMs() const {
  if (music_ == nullptr) return std::nullopt;
  const double seconds = Mix_GetMusicPosition(music_);
  // Negative when the decoder cannot tell its position.
  if (seconds < 0) return std::nullopt;
  return seconds * 1000.0;
}

void SdlMusic::Stop() {
  // Resetting both fields makes a second Stop, such as the destructor's, do nothing.
  if (music_ != nullptr) {
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
  }
  if (audioOpen_) {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioOpen_ = false;
  }
}

}  // namespace hm::platform
