// Value rules and plain parse messages for the command line.
#include "shell/option_rules.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <set>
#include <utility>

namespace hm::shell {
namespace {

// The whole number `text` spells (digits, an optional leading minus); a number too large for
// 64 bits is taken as the largest (or smallest) one.
std::optional<int64_t> ParseWhole(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole text, so "12a" and "+5" give none. This comes before the
  // overflow test because from_chars moves past every digit even when the value does not fit:
  // twenty nines reach the clamp below, twenty nines and a letter do not.
  if (end != text.data() + text.size()) return std::nullopt;
  if (error == std::errc::result_out_of_range) {
    return text.front() == '-' ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
  }
  if (error != std::errc()) return std::nullopt;
  return value;
}

// Compares in 64 bits, so a number ParseWhole clamped fails the upper bound instead of wrapping
// into range. Negative even numbers pass the remainder test and fall to the lower bound.
bool IsEvenWithin(int64_t value, int smallest, int largest) {
  return value % 2 == 0 && value >= smallest && value <= largest;
}

struct VideoEnding {
  std::string_view ending;  // lower case, with its dot
  VideoContainer container;
};

// Both the ending lookup and the list in the messages read this table, so a new row reaches both;
// its order is the order users see.
constexpr VideoEnding VideoEndings[] = {
    {".mp4", VideoContainer::Mp4},
    {".mov", VideoContainer::Mov},
    {".mkv", VideoContainer::Matroska},
    {".webm", VideoContainer::WebM},
};

// ".mp4, .mov, .mkv or .webm"
std::string VideoEndingList() {
  std::string list;
  for (size_t i = 0; i < std::size(VideoEndings); ++i) {
    // The separator goes before each ending but the first, and the last one gets " or " in place
    // of the comma.
    if (i > 0) list += i + 1 == std::size(VideoEndings) ? " or " : ", ";
    list += VideoEndings[i].ending;
  }
  return list;
}

using Relation = std::set<CLI::Option*> (CLI::Option::*)() const;

// The first given option that `relation` links to an option that is given (otherGiven) or
// not: the pair that made CLI11 refuse the command line.
std::optional<std::pair<std::string, std::string>> FindRelated(const CLI::App& app, Relation relation,
                                                               bool otherGiven) {
  for (const CLI::Option* option : app.get_options()) {
    if (option->count() == 0) continue;
    for (const CLI::Option* other : (option->*relation)()) {
      // With get_needs and otherGiven false this finds a needed option that is absent; with
      // get_excludes and true, an excluded one that is present.
      if ((other->count() > 0) == otherGiven) return std::pair{option->get_name(), other->get_name()};
    }
  }
  return std::nullopt;
}

// CLI11 words its errors "NAME: what"; the option NAME, if that is one of app's.
const CLI::Option* NamedOption(const CLI::App& app, const std::string& message) {
  const size_t colon = message.find(':');
  // The no-throw lookup gives null for an unknown name, so callers can fall back to CLI11's own
  // wording.
  return colon == std::string::npos ? nullptr : app.get_option_no_throw(message.substr(0, colon));
}

std::string ValueMismatchMessage(const CLI::Option& option) {
  // A repeated option is told apart by its count; otherwise the mismatch is taken as a missing
  // value.
  if (option.count() > 1) return option.get_name() + " is given more than once";
  // CLI11 names the value "TYPE:rule" ("N:a whole number of 1 or more").
  std::string value = option.get_type_name();
  const size_t colon = value.find(':');
  // Only the first colon is replaced: "N:a whole number of 1 or more" becomes "N, a whole number
  // of 1 or more".
  if (colon != std::string::npos) value = value.substr(0, colon) + ", " + value.substr(colon + 1);
  return option.get_name() + " needs a value: " + value;
}

}  // namespace

std::optional<FrameSize> ParseVideoSize(std::string_view text) {
  // Splits at the first lower-case x. "640x480x2" leaves "480x2" for the height, which ParseWhole
  // refuses, as it does the empty half of "640x".
  const size_t cross = text.find('x');
  if (cross == std::string_view::npos) return std::nullopt;
  const std::optional<int64_t> width = ParseWhole(text.substr(0, cross));
  const std::optional<int64_t> height = ParseWhole(text.substr(cross + 1));
  if (!width || !IsEvenWithin(*width, SmallestVideoSize.width, LargestVideoSize.width)) return std::nullopt;
  if (!height || !IsEvenWithin(*height, SmallestVideoSize.height, LargestVideoSize.height)) return std::nullopt;
  // The bounds just checked make the narrowing to int lossless.
  return FrameSize{static_cast<int>(*width), static_cast<int>(*height)};
}

std::istream& operator>>(std::istream& in, FrameSize& size) {
  std::string text;
  in >> text;
  // Empty input has no x and so fails like any malformed size; size keeps its old value on
  // failure.
  const std::optional<FrameSize> parsed = ParseVideoSize(text);
  if (parsed) {
    size = *parsed;
  } else {
    in.setstate(std::ios::failbit);
  }
  return in;
}

std::optional<VideoContainer> VideoContainerFor(const std::filesystem::path& file) {
  // Just the last ending counts, so "a.mkv.mp4" is Mp4. A file named ".mp4" has no extension by
  // the library's rules and gives none.
  std::string ending = file.extension().string();
  // The characters pass through unsigned char because tolower is undefined for negative values,
  // which bytes outside ASCII can be.
  std::transform(ending.begin(), ending.end(), ending.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const VideoEnding& known : VideoEndings) {
    if (ending == known.ending) return known.container;
  }
  return std::nullopt;
}

CLI::Validator WholeNumber(const std::string& noun, int32_t min, std::optional<int32_t> max) {
  // One phrase serves both the refusal and the validator's description, which ValueMismatchMessage
  // later takes from the type name.
  const std::string allowed = max ? noun + " from " + std::to_string(min) + " to " + std::to_string(*max)
                                  : noun + " of " + std::to_string(min) + " or more";
  // The lambda captures by copy because the validator outlives this call and its arguments.
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        const std::optional<int64_t> value = ParseWhole(text);
        // CLI11 takes a non-empty string as a refusal and an empty one as acceptance.
        if (!value || *value < min || (max && *value > *max)) return "must be " + allowed + " (got " + text + ")";
        // Reached with a larger value only when there is no max. Rewriting the text lets the later
        // conversion to int32_t succeed: "3000000000" is read as 2147483647.
        if (*value > std::numeric_limits<int32_t>::max()) text = std::to_string(std::numeric_limits<int32_t>::max());
        return {};
      },
      allowed);
}

CLI::Validator VideoSize() {
  const std::string bounds = "both even, from " + std::to_string(SmallestVideoSize.width) + "x" +
                             std::to_string(SmallestVideoSize.height) + " to " +
                             std::to_string(LargestVideoSize.width) + "x" + std::to_string(LargestVideoSize.height);
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        return ParseVideoSize(text) ? std::string() : "must be WIDTHxHEIGHT, " + bounds + " (got " + text + ")";
      },
      bounds);
}

CLI::Validator VideoFileName() {
  const std::string allowed = "ending in " + VideoEndingList();
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        // Checks the name alone; the file system is not touched.
        return VideoContainerFor(text) ? std::string() : "must be a file name " + allowed + " (got " + text + ")";
      },
      allowed);
}

std::string PlainParseMessage(const CLI::App& app, const CLI::ParseError& error) {
  const std::string message = error.what();
  if (dynamic_cast<const CLI::ValidationError*>(&error) != nullptr) {
    // "--every: must be ..." from a rule above: the option and its rule make the sentence.
    const size_t colon = message.find(": ");
    if (colon != std::string::npos) return message.substr(0, colon) + " " + message.substr(colon + 2);
  }
  // Several arguments may be left over; the message names the first.
  if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr && !app.remaining().empty()) {
    return app.remaining().front() + " is not an option of hollowmere (see --help)";
  }
  if (dynamic_cast<const CLI::RequiresError*>(&error) != nullptr) {
    // When no pair is found, control falls through to the general message at the end, so the user
    // still gets an answer.
    if (const auto pair = FindRelated(app, &CLI::Option::get_needs, false)) {
      return pair->first + " needs " + pair->second;
    }
  }
  if (dynamic_cast<const CLI::ExcludesError*>(&error) != nullptr) {
    if (const auto pair = FindRelated(app, &CLI::Option::get_excludes, true)) {
      return pair->first + " cannot be used with " + pair->second;
    }
  }
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
    // Needs CLI11's message to begin with the option's name and a colon; otherwise the general
    // message is used.
    if (const CLI::Option* option = NamedOption(app, message)) return ValueMismatchMessage(*option);
  }
  return message + " (see --help)";
}

}  // namespace hm::shell
