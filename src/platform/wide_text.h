// UTF-8 and the UTF-16 of the Windows wide API, for the Windows back ends.
#pragma once

#include <string>

namespace platform {

std::wstring widen(const std::string& utf8);
std::string narrow(const std::wstring& wide);
// The system's message for a GetLastError() code, in one line.
std::string windows_error_text(unsigned long code);

}  // namespace platform
