// Type: anti-aliased, kerned lines of text from real fonts (stb_truetype reads the font
// files, kerning from their GPOS or kern tables), and drawing those lines onto pictures.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "kit/grey_image.h"

namespace hm::content {

// The faces the show is set in (Debian's fonts-ebgaramond and fonts-dejavu-core).
inline const std::filesystem::path kGaramondRegular = "/usr/share/fonts/opentype/ebgaramond/EBGaramond12-Regular.otf";
inline const std::filesystem::path kGaramondItalic = "/usr/share/fonts/opentype/ebgaramond/EBGaramond12-Italic.otf";
inline const std::filesystem::path kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A set line: coverage 0..1, as wide as the line's advance plus a margin of a pixel or two,
// with the baseline at row `baseline` and the pen's start at column `origin`.
struct TextLine {
  GreyImage coverage;
  float baseline = 0;
  float origin = 0;
  float advance = 0;  // pen travel in pixels, kerning and tracking included
};

class Font {
 public:
  // Reads the font file; throws ContentError when it is missing or not a font.
  explicit Font(const std::filesystem::path& file);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Sets UTF-8 text at an em size of emPixels, with tracking extra em between letters.
  TextLine Set(std::string_view text, float emPixels, float tracking = 0.0f) const;

 private:
  struct Face;
  std::unique_ptr<Face> face_;
};

// How text meets what is under it: Over paints the level with the coverage as opacity;
// Lighten keeps the brighter of the two.
enum class TextBlend { Over, Lighten };

// Draws a set line at the given level with its pen start at column x (or centred on x when
// centred is true) and its baseline on row y.
void DrawText(GreyImage& target, const TextLine& line, float x, float y, bool centred, float level, TextBlend blend);

}  // namespace hm::content
