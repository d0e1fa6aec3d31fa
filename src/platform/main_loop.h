// Who drives the frames: a loop of our own on the desktop, the browser's animation frames on
// the web, where nothing may block the page's thread.
#pragma once

#include <functional>

namespace platform {

// Calls iterate() until it returns false: on the desktop with wait() between calls (which
// sleeps until the next step is due), in the browser once per display refresh, wait() unused.
// There it hands iterate to the browser and never returns to its caller (the stack is let go),
// so iterate must own everything it uses.
// frame_count is the game's frame number, which a page shows its scripts (tests wait on it).
void run_frames(std::function<bool()> iterate, std::function<void()> wait, std::function<long long()> frame_count);

// How far the start has come, 0 to 1: a browser page shows it in its loading bar; a desktop
// window has nothing to show it in yet.
void show_start_progress(double fraction);

}  // namespace platform
