// Checks of the bitmap font: the character list, the glyph images, and a glyph for every character
// the game's texts draw.
#include <set>

#include "core/ENV.h"
#include "core/map_numbers.h"
#include "text/FONT_ENGINE.h"
#include "text/TEXT_ENGINE.h"
#include "text/font_glyph.h"
#include "tools/check/lib/context.h"
#include "world/FWORLD.h"

namespace check {

namespace {

constexpr const char* kTextScreenFile = "CORE\\copyright";
constexpr const char* kIdCardKind = "IDCARD";
constexpr uint8_t kSpaceWidthGlyph = 'I';
constexpr int32_t kLivesShown = 3;

// One text the game draws, and where a finding about it points.
struct DrawnText {
  std::string text;
  std::string file;
  int32_t line = 1;
  std::string what;
};

std::string characterName(uint8_t c) {
  if (c < 32 || c == 127) return quoted(std::string(1, static_cast<char>(c)));
  std::string name(3, '\'');
  name[1] = static_cast<char>(c);
  return name;
}

bool hasMapIn(const Context& ctx, int32_t from, int32_t to) {
  auto it = ctx.maps.lower_bound(from);
  return it != ctx.maps.end() && it->first <= to;
}

bool mapsUseKind(const Context& ctx, const std::string& id) {
  for (const auto& [map, tiles] : ctx.maps) {
    for (const MapTile& t : tiles) {
      auto kind = ctx.kinds.find(t.name);
      if (kind != ctx.kinds.end() && kind->second.idString == id) return true;
    }
  }
  return false;
}

std::vector<DrawnText> textsDrawn(const Context& ctx, const TextFile& list) {
  std::vector<DrawnText> texts;
  engine.VERSION = ctx.config.VERSION;
  const bool levels = hasMapIn(ctx, INT32_MIN, kFirstScreenMap - 1);
  if (ctx.maps.count(kTitleMap)) {
    texts.push_back(
        {upperCase1252(kPressStartText), list.shown, 1, "the title's press-start line"});
    texts.push_back({upperCase1252(creditLine()), list.shown, 1, "the credit line (with VERSION)"});
  }
  if (levels) {
    texts.push_back(
        {upperCase1252(std::string(kScoreLabel) + "0123456789|"), list.shown, 1, "the score line"});
    texts.push_back({std::string(kLivesShown, kHeartGlyph), list.shown, 1, "the lives (hearts)"});
    texts.push_back({upperCase1252(kPauseText), list.shown, 1, "the pause text"});
  }
  if (mapsUseKind(ctx, kIdCardKind)) {
    texts.push_back(
        {std::string(1, kIdCardGlyph), list.shown, 1, "the ID cards of the score line"});
  }
  if (hasMapIn(ctx, kFirstTextScreenMap, kLastTextScreenMap)) {
    const TextFile screens = readTextFile(ctx, kTextScreenFile);
    for (size_t i = 0; i < screens.lines.size(); ++i) {
      texts.push_back({upperCase1252(screens.lines[i]), screens.shown, static_cast<int32_t>(i) + 1,
                       "the text screens"});
    }
  }
  return texts;
}

}  // namespace

void checkFont(Context* ctx) {
  const Config& c = ctx->config;
  const auto [shown, line] = ctx->keyPlace("FONTFUNDAMENT");
  const TextFile list = readTextFile(*ctx, c.FONTFUNDAMENT);
  if (c.FONTFUNDAMENT.empty() || !list.opened) {
    ctx->error(shown, line,
               "the font's character list " + quoted(list.shown) +
                   " cannot be read: every text of the game is invisible");
    return;
  }
  std::string characters = list.lines.empty() ? std::string() : list.lines[0];
  if (characters.size() > static_cast<size_t>(kMaxFontListCharacters)) {
    ctx->warning(list.shown, 1, "only the first 255 characters of the list are read");
    characters.resize(kMaxFontListCharacters);
  }
  std::set<int32_t> drawable;
  std::set<uint8_t> seen;
  for (unsigned char ch : characters) {
    if (!seen.insert(ch).second) continue;
    const std::string glyph = resolveGamePath(*ctx, c.FONT + "\\" + glyphFileName(ch) + c.GFXCODEC);
    if (!isRegularFile(glyph)) {
      ctx->error(list.shown, 1,
                 "character " + characterName(ch) + " has no glyph image " +
                     quoted(shownPath(*ctx, glyph)) + ": it is not drawn");
      continue;
    }
    if (checkImage(ctx, glyph, true,
                   "glyphs are drawn with their alpha channel, so these pixels show green")) {
      drawable.insert(glyphRecordCode(ch));
    }
  }
  bool spaceReported = false;
  for (const DrawnText& t : textsDrawn(*ctx, list)) {
    std::string missing;
    std::set<uint8_t> listed;
    for (unsigned char ch : t.text) {
      if (ch == kTextLineBreak || ch == kTextPenReset) continue;
      if (ch == kTextSpace) {
        if (!drawable.count(kSpaceWidthGlyph) && !spaceReported) {
          ctx->error(t.file, t.line,
                     "a blank moves on by the width of 'I', which the font lacks: the words of " +
                         t.what + " run together");
          spaceReported = true;
        }
        continue;
      }
      if (drawable.count(ch) || !listed.insert(ch).second) continue;
      missing += (missing.empty() ? "" : ", ") + characterName(ch);
    }
    if (!missing.empty()) {
      ctx->error(t.file, t.line, t.what + " uses " + missing + ", which the font has no glyph for");
    }
  }
}

}  // namespace check
