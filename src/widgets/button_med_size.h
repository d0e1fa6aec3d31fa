// The size of the medium buttons of the full-screen pages (BACK, CONTROLS, the token button):
// their plates and the area that takes a tap.
#pragma once

namespace game {

constexpr double med_width = 208, med_height = 72;

}  // namespace game
