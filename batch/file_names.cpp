#include "batch/file_names.h"

namespace tarsevo::batch {

// The standard library's conversions between char and a wide path follow
// the C runtime's locale on Windows, which is no UTF-8; its char8_t ones are
// UTF-8 everywhere, and on POSIX systems plain bytes pass through unchanged.
#ifdef _WIN32

std::filesystem::path PathOfFileName(std::string_view name) {
  return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

std::string FileNameOfPath(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}

#else

std::filesystem::path PathOfFileName(std::string_view name) { return std::filesystem::path(name); }

std::string FileNameOfPath(const std::filesystem::path& path) { return path.native(); }

#endif

}  // namespace tarsevo::batch
