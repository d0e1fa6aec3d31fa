// The few things the game asks of the operating system that POSIX and Windows do differently.
// Each system has its own file (os_posix.cpp, os_windows.cpp); strings are UTF-8 on both.
#pragma once

#include <ctime>
#include <string>
#include <vector>

namespace platform {

// The command line as UTF-8 (Windows hands main() the arguments in the local code page).
std::vector<std::string> utf8_arguments(int argc, char** argv);
// A program built without a console of its own still prints --help and --version when it was
// started from one, and its output is the same bytes everywhere (no carriage return added).
void setup_standard_streams();
// A new empty folder for this process only, or "" when none could be made.
std::string make_temp_dir(const std::string& prefix);
std::tm local_time(std::time_t t);
// The running program's own file, or "" when the system does not say.
std::string executable_path();
// Large blocks (decoded atlases, freed on another thread than the one that made them) go back
// to the system when freed instead of staying in a thread's heap.
void map_large_allocations_alone();
// Tells a player who did not start the game from a terminal why it cannot run (a message box
// on Windows); the message also goes to standard error.
void report_fatal(const std::string& message, bool windowed);

}  // namespace platform
