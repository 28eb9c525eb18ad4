// The bitmap font loader: the character list, its naming table and the glyph quad sprites.
#include <cstdint>
#include <string>

#include "core/ENV.h"
#include "core/numbers.h"
#include "platform/files.h"
#include "platform/quad.h"
#include "platform/screen.h"
#include "text/FONT_ENGINE.h"

namespace {

// Characters whose images carry a name instead of the character itself.
struct NamedGlyph {
  uint8_t character;
  const char* fileName;
};
constexpr NamedGlyph kNamedGlyphs[] = {
    {'.', "POINT"},      {'-', "MINUS"}, {'(', "LEFT"}, {')', "RIGHT"},
    {':', "POINTPOINT"}, {'*', "STERN"}, {'+', "PLUS"},
};

// The other code page 1252 letters with a glyph of their own: icons (the capital A with diaeresis
// is kHeartGlyph) and letters that reload a plain letter's glyph.
constexpr uint8_t kLowerADiaeresis = 0xE4;  // heart
constexpr uint8_t kLowerODiaeresis = 0xF6;  // ID card
constexpr uint8_t kUpperUDiaeresis = 0xDC;  // reloads "u"
constexpr uint8_t kLowerUDiaeresis = 0xFC;  // reloads "u"
constexpr uint8_t kSharpS = 0xDF;           // reloads "S"

constexpr const char* kHeartFile = "HERZ";
constexpr const char* kIdCardFile = "IDCARD";
// Lower-case letters are stored under this prefix, so they do not clash with the upper-case files
// on file systems that ignore case.
constexpr char kLowerCasePrefix = '_';

// Where one character of the list goes: the record it loads and the image name it loads from.
struct FontGlyphTarget {
  int32_t code = 0;      // index into engine.fontGlyphs
  std::string fileName;  // image name without folder and extension
};

// Frees what a glyph record holds and forgets the numbers.
void releaseGlyph(FontGlyph& glyph) {
  if (platform::quadValid(glyph.quad)) platform::freeQuad(glyph.quad);
  if (platform::spriteValid(glyph.sprite)) platform::freeSprite(glyph.sprite);
  glyph.quad = 0;
  glyph.sprite = 0;
}

// Loads the image named by record `slot`'s fileName into record `code`.
void loadGlyphImage(int32_t slot, int32_t code) {
  FontGlyph& target = engine.fontGlyphs[code];
  releaseGlyph(target);
  const std::string path = engine.FONT + "\\" + engine.fontGlyphs[slot].fileName + engine.GFXCODEC;
  target.sprite = platform::loadSprite(path, true);
  if (target.sprite == 0) return;
  // The zoom width comes from the image's height and the zoom height from its width.
  target.drawWidth = static_cast<float>(platform::spriteHeight(target.sprite)) * engine.scalerX;
  target.drawHeight = static_cast<float>(platform::spriteWidth(target.sprite)) * engine.scalerY;
  target.quad = platform::createQuad(target.sprite);
  if (target.quad != 0) {
    platform::zoomQuad(target.quad, roundToInt(target.drawWidth), roundToInt(target.drawHeight));
  }
}

// The character at list position p: positions 0 and 1 both name the first character.
uint8_t listCharacter(const std::string& line, int32_t position) {
  const int32_t index = position == 0 ? 0 : position - 1;
  return static_cast<uint8_t>(line[static_cast<size_t>(index)]);
}

// Looks a list character up in the font's naming table ("." is "POINT", "a" is "_a", the umlauts
// are the heart and ID-card icons or reload "u" and "S", ...).
FontGlyphTarget fontGlyphTarget(uint8_t character) {
  for (const NamedGlyph& named : kNamedGlyphs) {
    if (named.character == character) return {character, named.fileName};
  }
  if (character >= 'a' && character <= 'z') {
    return {character, std::string(1, kLowerCasePrefix) + static_cast<char>(character)};
  }
  switch (character) {
    case static_cast<uint8_t>(kHeartGlyph):
    case kLowerADiaeresis:
      return {character, kHeartFile};
    case static_cast<uint8_t>(kIdCardGlyph):
    case kLowerODiaeresis:
      return {character, kIdCardFile};
    case kUpperUDiaeresis:
    case kLowerUDiaeresis:
      return {'u', std::string(1, kLowerCasePrefix) + 'u'};
    case kSharpS:
      return {'S', "S"};
    default:
      return {character, std::string(1, static_cast<char>(character))};
  }
}

}  // namespace

std::string glyphFileName(uint8_t character) { return fontGlyphTarget(character).fileName; }

int32_t glyphRecordCode(uint8_t character) { return fontGlyphTarget(character).code; }

void initFonts() {
  freeFontGlyphs();
  loadFont(engine.FONTFUNDAMENT);
}

void freeFontGlyphs() {
  for (FontGlyph& glyph : engine.fontGlyphs) releaseGlyph(glyph);
  engine.scalerX = engine.screenWidth / engine.SOURCEWIDTH;
  engine.scalerY = engine.screenHeight / engine.SOURCEHEIGHT;
}

void loadFont(const std::string& listPath) {
  // Every record the list can reach exists, whatever happened to the table since initEngineState.
  if (engine.fontGlyphs.size() != kFontGlyphCount) engine.fontGlyphs.resize(kFontGlyphCount);
  const int32_t file = platform::openFileRead(listPath);
  if (file == 0) return;
  std::string line = platform::readLine(file);
  if (line.size() > static_cast<size_t>(kMaxFontListCharacters)) {
    line.resize(kMaxFontListCharacters);
  }
  const int32_t length = static_cast<int32_t>(line.size());
  for (int32_t position = 0; position <= length; ++position) {
    FontGlyph& slot = engine.fontGlyphs[position];
    if (length == 0) {
      slot.fileName.clear();  // the empty character of an empty line
      continue;
    }
    const FontGlyphTarget target = fontGlyphTarget(listCharacter(line, position));
    slot.fileName = target.fileName;
    loadGlyphImage(position, target.code);
  }
  platform::closeFile(file);
}
