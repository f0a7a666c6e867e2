/*
 * Turns UTF-8 text into glyph metrics in em units and, on request, single glyphs into
 * distance-field bitmaps. A font starts with made-up metrics; load() swaps in a parsed face and
 * rebuilds the table, so text can be measured with or without a font file. advance() decodes one
 * code point at a time and looks it up through a 256-entry index or, beyond that, by a search from
 * the table's end. Bitmaps need the face itself and come back empty without one.
 */
#include "platform/render/font.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/log.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace mz::platform {

// The lead byte's top bits give the sequence length and its low bits the first part of the value;
// each further byte adds six bits. E2 82 AC starts as 2, becomes 0x82, then 0x20AC. `pos` must be
// below the size, as the lead byte is read unchecked.
char32_t nextCodepoint(std::string_view s, size_t& pos) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(pos);
  int length = 0;
  char32_t cp = 0;
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, cp = lead & 0x07;
  } else {
    ++pos;
    return 0xFFFD;
  }
  // Tested before the continuation bytes are read, so a sequence cut short by the end of the text
  // is not read past it.
  if (pos + length > s.size()) {
    ++pos;
    return 0xFFFD;
  }
  for (int i = 1; i < length; ++i) {
    // Skipping just the lead byte lets the byte that broke the sequence be decoded afresh as a
    // lead.
    if ((byte(pos + i) & 0xC0) != 0x80) {
      ++pos;
      return 0xFFFD;
    }
    cp = (cp << 6) | (byte(pos + i) & 0x3F);
  }
  pos += length;
  return cp;
}

namespace {

// Beyond Latin-1: the punctuation and signs that texts of the game use.
constexpr char32_t kExtraCodepoints[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D,
                                         0x2022, 0x2026, 0x20AC, 0x2190, 0x2192, 0x2605};

bool inFontRange(char32_t cp) { return (cp >= 32 && cp < 127) || (cp >= 160 && cp < 256); }

}  // namespace

// `info` points into `bytes`, so the two live together and the buffer must not change after
// stbtt_InitFont. Font holds them by pointer, which keeps both in place when a Font is moved.
struct Font::Face {
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
  float emScale = 0;  // font units to em
};

Font::Font() { useApproximateMetrics(); }
Font::~Font() = default;
Font::Font(Font&&) noexcept = default;
Font& Font::operator=(Font&&) noexcept = default;

#ifdef __EMSCRIPTEN__
// The page carries DejaVu Sans in its data file (cmake/web.cmake); the scenario runner under node
// reads the Debian package's own file.
std::optional<std::filesystem::path> Font::findSystemFont(std::string_view) {
  for (const char* file : {"/fonts/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
    std::error_code error;
    if (std::filesystem::is_regular_file(file, error)) return std::filesystem::path(file);
  }
  return std::nullopt;
}
#else
std::optional<std::filesystem::path> Font::findSystemFont(std::string_view family) {
  if (!FcInit()) return std::nullopt;
  const std::string name(family);
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
  if (!pattern) return std::nullopt;
  // FcFontMatch expects a pattern that has been through both substitutions. It returns the nearest
  // font, which can belong to another family than the one asked for.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  std::optional<std::filesystem::path> found;
  FcChar8* file = nullptr;
  if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    // The string belongs to `match`, so it is copied into a path before that pattern is destroyed.
    std::filesystem::path path(reinterpret_cast<const char*>(file));
    if (path.extension() == ".ttf") found = path;
  }
  if (match) FcPatternDestroy(match);
  return found;
}
#endif

Font Font::loadDefault() {
  Font font;
  const auto path = findSystemFont("DejaVu Sans");
  if (!path) {
    logError("No DejaVu Sans font found through fontconfig (install fonts-dejavu-core); text uses rough metrics");
  } else if (!font.load(*path)) {
    logError("Cannot read the font " + path->string() + "; text uses rough metrics");
  }
  return font;
}

// The new face is installed once it has parsed; a failed load leaves the font as it was.
bool Font::load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  auto face = std::make_unique<Face>();
  face->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (face->bytes.empty()) return false;
  const int offset = stbtt_GetFontOffsetForIndex(face->bytes.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&face->info, face->bytes.data(), offset)) return false;
  // With 2048 units to the em this is 1/2048, so an advance of 1024 units is stored as 0.5.
  face->emScale = stbtt_ScaleForMappingEmToPixels(&face->info, 1.0f);
  face_ = std::move(face);
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&face_->info, &ascent, &descent, &lineGap);
  ascent_ = static_cast<float>(ascent) * face_->emScale;
  descent_ = static_cast<float>(-descent) * face_->emScale;
  lineHeight_ = static_cast<float>(ascent - descent + lineGap) * face_->emScale;
  buildGlyphTable();
  return true;
}

void Font::buildGlyphTable() {
  glyphs_.clear();
  latin1Index_.assign(256, -1);
  const auto addGlyph = [&](char32_t cp) {
    // Index 0 means the font has no such glyph. It gets no entry, and lookups end at the fallback.
    if (!stbtt_FindGlyphIndex(&face_->info, static_cast<int>(cp))) return;
    int advance = 0, bearing = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointHMetrics(&face_->info, static_cast<int>(cp), &advance, &bearing);
    stbtt_GetCodepointBox(&face_->info, static_cast<int>(cp), &x0, &y0, &x1, &y1);
    const float s = face_->emScale;
    if (cp < 256) latin1Index_[cp] = static_cast<int16_t>(glyphs_.size());
    glyphs_.push_back({cp, static_cast<float>(advance) * s, static_cast<float>(x0) * s, static_cast<float>(y0) * s,
                       static_cast<float>(x1) * s, static_cast<float>(y1) * s});
  };
  for (char32_t cp = 0; cp < 256; ++cp) {
    if (inFontRange(cp)) addGlyph(cp);
  }
  // These must follow the Latin-1 glyphs: glyph() searches them from the end and stops at the
  // first code point below 256.
  for (char32_t cp : kExtraCodepoints) addGlyph(cp);
  fallback_ = latin1Index_['?'] >= 0 ? latin1Index_['?'] : 0;
  if (glyphs_.empty()) useApproximateMetrics();
}

// Dropping the face keeps loaded() and rasterizeSdf() in step with the invented boxes.
void Font::useApproximateMetrics() {
  face_.reset();
  glyphs_.clear();
  latin1Index_.assign(256, -1);
  for (char32_t cp = 0; cp < 256; ++cp) {
    if (!inFontRange(cp)) continue;
    latin1Index_[cp] = static_cast<int16_t>(glyphs_.size());
    const bool blank = cp == ' ' || cp == 160;
    glyphs_.push_back({cp, 0.55f, 0.05f, blank ? 0.0f : -0.02f, 0.5f, blank ? 0.0f : 0.72f});
  }
  fallback_ = latin1Index_['?'];
}

const Font::Glyph& Font::glyph(char32_t cp) const {
  if (cp < 256) {
    const int index = latin1Index_[cp];
    return glyphs_[index >= 0 ? index : fallback_];
  }
  for (size_t i = 0; i < glyphs_.size(); ++i) {  // the few extras sit at the end
    if (glyphs_[glyphs_.size() - 1 - i].codepoint < 256) break;
    if (glyphs_[glyphs_.size() - 1 - i].codepoint == cp) return glyphs_[glyphs_.size() - 1 - i];
  }
  return glyphs_[fallback_];
}

float Font::advance(std::string_view utf8, float pixelSize) const {
  float width = 0;
  for (size_t pos = 0; pos < utf8.size();) width += glyph(nextCodepoint(utf8, pos)).advance;
  return width * pixelSize;
}

Font::SdfBitmap Font::rasterizeSdf(const Glyph& glyph, float emPixels, int spread) const {
  SdfBitmap out;
  if (!face_) return out;
  int width = 0, height = 0, xoff = 0, yoff = 0;
  // The value falls by this much per pixel outwards: with a spread of 4 it is 32, so 128 on the
  // outline reaches 0 four pixels away.
  const float onEdgeScale = 128.0f / static_cast<float>(std::max(spread, 1));
  unsigned char* sdf = stbtt_GetCodepointSDF(&face_->info, emPixels * face_->emScale, static_cast<int>(glyph.codepoint),
                                             spread, 128, onEdgeScale, &width, &height, &xoff, &yoff);
  if (!sdf) return out;
  out.width = width;
  out.height = height;
  out.left = static_cast<float>(xoff);
  // stb_truetype's offsets run downwards, the bitmap's `top` upwards.
  out.top = static_cast<float>(-yoff);
  out.pixels.assign(sdf, sdf + static_cast<size_t>(width) * height);
  stbtt_FreeSDF(sdf, nullptr);
  return out;
}

}  // namespace mz::platform
