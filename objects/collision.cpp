// Collision detection: the pair test, and the walk of the whole collision list (the reference the
// broad phase is held to).
//
// The walk first passes over the listed tiles that lie apart from the mover on an axis.
#include <cstdint>
#include <limits>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "core/ENV.h"
#include "core/numbers.h"
#include "objects/SGFXCORE.h"
#include "objects/contact_rules.h"

using contact_rules::lastCollisionEntry;
using contact_rules::PixelRect;
using contact_rules::Span;
using contact_rules::spanOf;

namespace {

// What the one-instruction conversion gives for a value it cannot convert (NaN, or outside the
// int32 range); the integer itself is also a legitimate result, so it always takes the full path.
constexpr int32_t kNotConverted = std::numeric_limits<int32_t>::min();

// The nearest integer in the current rounding mode, as roundToInt gives it, or kNotConverted
// where roundToInt would saturate or give 0 for NaN. roundToInt rounds the same float in the same
// mode, so every other value agrees with it exactly.
inline int32_t fastRound(float value) {
#if defined(__SSE__)
  return _mm_cvtss_si32(_mm_set_ss(value));
#else
  return roundToInt(value);  // exact already; a true kNotConverted only takes the full path
#endif
}

// Where testContact appends the pairs it dispatches, while a recording runs.
std::vector<ContactPair>* contactSink = nullptr;

// a's blocking rule for one axis: only an axis a moves on and may move on is cleared.
void blockAxis(float move, int8_t& allowed) {
  if (move != 0.0f && allowed != 0) allowed = 0;
}

// True when b's rounded span on one axis cannot meet a's closed span there. Each of the four pair
// tests needs the spans to meet on both axes (a corner of a inside b, or the strict overlap), so a
// pair apart on one axis is no contact and the loop skips it without the full test. Both
// comparisons are made without a branch between them: which side b lies on is a coin toss the
// processor cannot predict (hence the bitwise operations on 0/1 integers). A value the quick
// conversion cannot take is never apart.
inline bool apartOnAxis(const Span& a, float start, float size) {
  const int32_t s = fastRound(start);
  const int32_t n = fastRound(size);
  const Span b = spanOf(s, n);
  const uint32_t converted =
      static_cast<uint32_t>(s != kNotConverted) & static_cast<uint32_t>(n != kNotConverted);
  const uint32_t apart =
      static_cast<uint32_t>(b.high < a.low) | static_cast<uint32_t>(b.low > a.high);
  return (converted & apart) != 0;
}

}  // namespace

void testContact(int32_t x1, int32_t y1, int32_t w1, int32_t h1, int32_t x2, int32_t y2, int32_t w2,
                 int32_t h2, int32_t a, int32_t b) {
  const contact_rules::PairTest test =
      contact_rules::testPair(PixelRect{x1, y1, w1, h1}, PixelRect{x2, y2, w2, h2});
  if (!test.blocksH && !test.blocksV) return;
  // a's directions and flags are read afresh for every pair: earlier actions may have changed them.
  WorldTile& ta = engine.tiles[a];
  if (test.blocksH) blockAxis(ta.worldFTileMoveH, ta.worldFTileMoveHAllowed);
  if (test.blocksV) blockAxis(ta.worldFTileMoveV, ta.worldFTileMoveVAllowed);
  if (contactSink != nullptr) contactSink->push_back(ContactPair{a, b});
  dispatchContact(a, b);
}

void recordContacts(std::vector<ContactPair>* sink) { contactSink = sink; }

void checkCollisions(int32_t a) {
  if (collisionSearch() == CollisionSearch::kBruteForce) {
    searchAllEntries(a);
  } else {
    searchBroadPhase(a);
  }
}

void searchAllEntries(int32_t a) {
  // a's rectangle is taken once: its permission flags play no part, it looks a full step ahead.
  const WorldTile& ta = engine.tiles[a];
  const PixelRect r = contact_rules::moverRect(ta);
  const Span ax = spanOf(r.x, r.w);
  const Span ay = spanOf(r.y, r.h);
  const int32_t last = lastCollisionEntry();
  const uint32_t tileLimit = static_cast<uint32_t>(engine.tiles.size());
  for (int32_t g = 0; g <= last; ++g) {
    const int32_t b = engine.collisionList[g];
    // One unsigned comparison also passes over negative numbers.
    if (b == a || static_cast<uint32_t>(b) >= tileLimit) continue;
    // Everything read of b lies in the first cache line of its record.
    const WorldTile& tb = engine.tiles[b];
    if (tb.worldFTileCollision == 0 || tb.worldFTileIsActive != kTileActive) continue;
    // b's flags count: a blocked b stays where it is. Most listed tiles lie apart from a on the
    // horizontal axis already, so the vertical one is only looked at for the others.
    const float bx = contact_rules::listedNextX(tb);
    if (apartOnAxis(ax, bx, tb.worldFTileWidth)) continue;
    const float by = contact_rules::listedNextY(tb);
    if (apartOnAxis(ay, by, tb.worldFTileHeight)) continue;
    testContact(r.x, r.y, r.w, r.h, roundToInt(bx), roundToInt(by), roundToInt(tb.worldFTileWidth),
                roundToInt(tb.worldFTileHeight), a, b);
  }
}
