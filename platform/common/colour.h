// Colours packed 0xRRGGBB, as both backends pack and unpack them.
#pragma once

#include <algorithm>
#include <cstdint>

namespace platform::common {

constexpr int32_t kChannelMax = 255;
constexpr int kRedShift = 16;
constexpr int kGreenShift = 8;

// A colour channel, or a quad's alpha, cut to 0..255.
constexpr uint8_t clampChannel(int32_t value) {
  return static_cast<uint8_t>(std::clamp(value, 0, kChannelMax));
}

// The channels packed 0xRRGGBB, each cut to 0..255 first.
constexpr uint32_t packRgb(int32_t r, int32_t g, int32_t b) {
  return (uint32_t{clampChannel(r)} << kRedShift) | (uint32_t{clampChannel(g)} << kGreenShift) |
         uint32_t{clampChannel(b)};
}

struct Channels {
  uint8_t r = 0, g = 0, b = 0;
};

// The channels of a packed colour; the byte above red is ignored.
constexpr Channels unpackRgb(uint32_t rgb) {
  return Channels{static_cast<uint8_t>(rgb >> kRedShift), static_cast<uint8_t>(rgb >> kGreenShift),
                  static_cast<uint8_t>(rgb)};
}

}  // namespace platform::common
