// The blend factor rule both backends keep: a number outside the factors counts as the default.
#pragma once

#include <cstdint>

#include "platform/quad.h"

namespace platform::common {

// True for kBlendZero..kBlendInverseDestColor.
constexpr bool isBlendFactor(int32_t factor) {
  return factor >= kBlendZero && factor <= kBlendInverseDestColor;
}

struct BlendPair {
  int32_t source = kDefaultBlendSource;
  int32_t destination = kDefaultBlendDestination;
};

// The pair setBlendMode sets: each factor that is not one of the numbers replaced by its default.
constexpr BlendPair blendPairOf(int32_t source, int32_t destination) {
  return BlendPair{isBlendFactor(source) ? source : kDefaultBlendSource,
                   isBlendFactor(destination) ? destination : kDefaultBlendDestination};
}

}  // namespace platform::common
