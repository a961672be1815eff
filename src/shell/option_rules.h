// The command line's value rules and its messages: whole numbers, picture sizes and video
// file names checked with a sentence that says what is allowed, and CLI11's parse errors (unknown options,
// missing values, options that exclude or need each other) told as plain sentences.
#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

namespace hm::shell {

// A picture size in pixels, written WxH ("1280x960").
struct FrameSize {
  int width = 0;
  int height = 0;
};

inline constexpr FrameSize DefaultVideoSize{1280, 960};  // twice 640x480
inline constexpr FrameSize SmallestVideoSize{32, 32};
inline constexpr FrameSize LargestVideoSize{7680, 4320};

// The size WxH when both are even (as yuv420p needs) and within the video bounds.
std::optional<FrameSize> ParseVideoSize(std::string_view text);
// Reads a size ParseVideoSize accepts, so CLI11 can fill a FrameSize; sets failbit otherwise.
std::istream& operator>>(std::istream& in, FrameSize& size);

// The containers --export writes; the file name's ending picks one.
enum class VideoContainer { Mp4, Mov, Matroska, WebM };

// The container FILE's ending names (.mp4, .mov, .mkv or .webm, in any case); none for another.
std::optional<VideoContainer> VideoContainerFor(const std::filesystem::path& file);

// `noun` ("a whole number", "a time in ms") from min to max. Without max any larger number
// is taken as the largest int32_t, which every option without a limit treats alike.
CLI::Validator WholeNumber(const std::string& noun, int32_t min, std::optional<int32_t> max = std::nullopt);
// An even WxH within SmallestVideoSize..LargestVideoSize.
CLI::Validator VideoSize();
// A file name whose ending VideoContainerFor knows.
CLI::Validator VideoFileName();

// The one-line message, without the program's name, for a parse of app that failed.
std::string PlainParseMessage(const CLI::App& app, const CLI::ParseError& error);

}  // namespace hm::shell
