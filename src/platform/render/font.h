// The interface font: DejaVu Sans found through fontconfig, read with stb_truetype. Both backends
// load it, so text layout is the same headless and drawn. Covers Latin-1 and common punctuation;
// other characters show as '?'.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace mz::platform {

// Decodes the code point at `pos` and moves past it; a malformed sequence yields U+FFFD and one byte.
char32_t nextCodepoint(std::string_view utf8, size_t& pos);

class Font {
 public:
  // Placement of one glyph, in em units (multiply by the pixel size), y up from the baseline.
  struct Glyph {
    char32_t codepoint = 0;
    float advance = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // ink box relative to the pen on the baseline
  };

  Font();
  ~Font();
  Font(Font&&) noexcept;
  Font& operator=(Font&&) noexcept;

  // The file of a font family as fontconfig resolves it, if it is a TrueType file.
  static std::optional<std::filesystem::path> findSystemFont(std::string_view family = "DejaVu Sans");
  // Loads the system's DejaVu Sans; on failure keeps approximate metrics and logs why.
  static Font loadDefault();

  bool load(const std::filesystem::path& file);
  // False while the metrics are the built-in approximation.
  bool loaded() const { return face_ != nullptr; }

  // Width of a line of text at that em size in pixels (usually 20 to 64).
  float advance(std::string_view utf8, float pixelSize) const;
  // Height above the baseline, positive.
  float ascent(float pixelSize) const { return ascent_ * pixelSize; }
  // Depth below the baseline, positive.
  float descent(float pixelSize) const { return descent_ * pixelSize; }
  // Distance between the baselines of two lines.
  float lineHeight(float pixelSize) const { return lineHeight_ * pixelSize; }

  // The glyph drawn for a code point (the '?' glyph when the font lacks it).
  const Glyph& glyph(char32_t codepoint) const;
  const std::vector<Glyph>& glyphs() const { return glyphs_; }

  // A signed distance field of one glyph, 8 bits, 128 on the outline, `spread` pixels each way.
  // The bitmap covers the glyph's ink box at `emPixels`, grown by `spread` on every side.
  struct SdfBitmap {
    int width = 0, height = 0;
    float left = 0, top = 0;      // pixels from the pen on the baseline to the bitmap's top-left, y up
    std::vector<uint8_t> pixels;  // rows from the top
  };
  SdfBitmap rasterizeSdf(const Glyph& glyph, float emPixels, int spread) const;

 private:
  struct Face;
  void buildGlyphTable();
  void useApproximateMetrics();

  std::unique_ptr<Face> face_;
  std::vector<Glyph> glyphs_;
  std::vector<int16_t> latin1Index_;  // code point < 256 -> index into glyphs_, -1 when absent
  int fallback_ = 0;
  float ascent_ = 0.93f, descent_ = 0.24f, lineHeight_ = 1.17f;
};

}  // namespace mz::platform
