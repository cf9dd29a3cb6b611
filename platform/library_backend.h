// What each platform's library backend (posix/library.cpp,
// win32/library.cpp) gives the shared executable helpers of
// library_common.cpp. Not for use outside platform/.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plat::backend {

// The running executable's full path as the system reports it; "" when it
// cannot be read.
std::string RealExePath();
// Position of the last folder separator of a path, or npos.
size_t LastPathSeparator(std::string_view path);

}  // namespace plat::backend
