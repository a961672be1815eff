// Setting text with stb_truetype and drawing it onto pictures.
#include "kit/text_render.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "content_error.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include "stb_truetype.h"
#pragma GCC diagnostic pop

namespace hm::content {

namespace {

// UTF-8 to code points; a malformed byte stands for itself.
std::vector<int> CodePoints(std::string_view text) {
  std::vector<int> points;
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // The lead byte's top bits give the length: 110 means two bytes, 1110 three, 11110 four. A
    // stray continuation byte counts as one.
    const int length = byte < 0x80 ? 1 : (byte >> 5) == 6 ? 2 : (byte >> 4) == 14 ? 3 : (byte >> 3) == 30 ? 4 : 1;
    // The mask strips the length bits. For C3 A9 it keeps 3, and the next byte's low six bits make
    // it 3 * 64 + 41 = 233.
    int point = length == 1 ? byte : byte & (0x7F >> length);
    // The bound on i + k stops a sequence cut off by the end of the text from reading past it.
    for (int k = 1; k < length && i + k < text.size(); ++k) point = (point << 6) | (text[i + k] & 0x3F);
    points.push_back(point);
    i += static_cast<size_t>(length);
  }
  return points;
}

}  // namespace

// stb_truetype keeps a pointer into the font bytes instead of copying them, so data must stay
// unchanged for as long as info is used.
struct Font::Face {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
};

Font::Font(const std::filesystem::path& file) : face_(std::make_unique<Face>()) {
  std::ifstream in(file, std::ios::binary);
  face_->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // A file that cannot be opened leaves data empty; that is tested first, before stb_truetype
  // reads any bytes.
  if (face_->data.empty() ||
      !stbtt_InitFont(&face_->info, face_->data.data(), stbtt_GetFontOffsetForIndex(face_->data.data(), 0)))
    throw ContentError(file.string() + ": the font cannot be read (install fonts-ebgaramond and fonts-dejavu-core)");
}

// Defined here because unique_ptr needs the complete Face to delete it.
Font::~Font() = default;

TextLine Font::Set(std::string_view text, float emPixels, float tracking) const {
  const stbtt_fontinfo& info = face_->info;
  const float scale = stbtt_ScaleForMappingEmToPixels(&info, emPixels);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  const std::vector<int> points = CodePoints(text);

  // First pass: pen positions, kerning and tracking included.
  std::vector<int> glyphs;
  std::vector<float> pens;
  float pen = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    const int glyph = stbtt_FindGlyphIndex(&info, points[i]);
    // Kerning and tracking go only between glyphs, none before the first or after the last.
    // Tracking 0.08 at 44 pixels adds 3.52 pixels.
    if (i > 0) pen += scale * stbtt_GetGlyphKernAdvance(&info, glyphs.back(), glyph) + tracking * emPixels;
    glyphs.push_back(glyph);
    pens.push_back(pen);
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
    pen += scale * advance;
  }

  // Room for strokes that reach outside the pen's travel: 6 pixels at an em of 44.
  const int margin = 2 + static_cast<int>(emPixels * 0.1f);
  TextLine line;
  line.origin = static_cast<float>(margin);
  // Rounded up to a whole row, since glyphs are rendered with no vertical sub-pixel shift.
  line.baseline = std::ceil(scale * ascent) + margin;
  line.advance = pen;
  // descent is negative below the baseline, hence the minus sign. Empty text still gives a
  // picture, two margins wide.
  line.coverage = GreyImage(static_cast<int>(std::ceil(pen)) + 2 * margin,
                            static_cast<int>(line.baseline + std::ceil(-scale * descent)) + margin);

  // Second pass: each glyph rendered at its sub-pixel position and summed into the line.
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const float x = line.origin + pens[i];
    // The fraction is rendered into the glyph and the whole part places it: x = 12.3 gives shift
    // 0.3 and column 12.
    const float shift = x - std::floor(x);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBoxSubpixel(&info, glyphs[i], scale, scale, shift, 0, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    // A space has no outline to draw; its advance is already in the pens.
    if (w <= 0 || h <= 0) continue;
    std::vector<unsigned char> bitmap(static_cast<size_t>(w) * h);
    stbtt_MakeGlyphBitmapSubpixel(&info, bitmap.data(), w, h, w, scale, scale, shift, 0, glyphs[i]);
    const int left = static_cast<int>(std::floor(x)) + x0, top = static_cast<int>(line.baseline) + y0;
    for (int r = 0; r < h; ++r) {
      for (int c = 0; c < w; ++c) {
        const int px = left + c, py = top + r;
        if (px < 0 || py < 0 || px >= line.coverage.width || py >= line.coverage.height) continue;
        float& cell = line.coverage.At(px, py);
        // Neighbouring glyphs can share pixels, so the sum is capped at full coverage.
        cell = std::min(1.0f, cell + bitmap[static_cast<size_t>(r) * w + c] / 255.0f);
      }
    }
  }
  return line;
}

void DrawText(GreyImage& target, const TextLine& line, float x, float y, bool centred, float level, TextBlend blend) {
  // Centring uses the advance, so the margins do not count.
  const float penX = centred ? x - line.advance / 2 : x;
  // Rounded to whole pixels, so the coverage is copied without resampling.
  const int left = static_cast<int>(std::lround(penX - line.origin));
  const int top = static_cast<int>(std::lround(y - line.baseline));
  for (int r = 0; r < line.coverage.height; ++r) {
    for (int c = 0; c < line.coverage.width; ++c) {
      const int px = left + c, py = top + r;
      if (px < 0 || py < 0 || px >= target.width || py >= target.height) continue;
      const float a = line.coverage.At(c, r);
      float& v = target.At(px, py);
      // At coverage 0.5, level 200 on a pixel of 40 gives 120 with Over and 100 with Lighten.
      v = blend == TextBlend::Over ? v + (level - v) * a : std::max(v, level * a);
    }
  }
}

}  // namespace hm::content
