// Numbers as the player's device writes them. The machine may have no generated C++ locales,
// so the separators come from the device's language and region codes by our own rules.
#pragma once

#include "engine/services.h"

#include <string>

namespace game {

// `decimals` digits after the separator (0: the fraction is dropped, not rounded; otherwise it
// is rounded, carrying into the whole part); `grouping` puts a separator between groups of
// three digits of the whole part. A value that is not a finite number gives no text.
std::string format_real(double value, int decimals, bool grouping, const engine::Locale& device);

}  // namespace game
