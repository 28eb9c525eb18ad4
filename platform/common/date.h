// Date formatting both backends share: the mask rules of platform::formatDate for a given time.
#pragma once

#include <ctime>
#include <string>

namespace platform::common {

// Formats `when` by `mask`: %yyyy, %yy, %mm, %dd, %hh, %ii and %ss are replaced (each two digits,
// zero-padded, except %yyyy); every other byte is copied as it stands.
std::string formatDateFor(const std::string& mask, const std::tm& when);

}  // namespace platform::common
