#include <system_error>

#include "files/detail/system_file.h"

namespace tarsevo::detail {

namespace {

// As many links in a row as Linux follows before it reports a loop.
constexpr int kMaxLinksFollowed = 40;

}  // namespace

std::filesystem::path FollowLinks(const std::filesystem::path& path) {
  std::filesystem::path current = path;
  for (int followed = 0; followed <= kMaxLinksFollowed; ++followed) {
    std::error_code error;
    if (!std::filesystem::is_symlink(current, error)) {
      return current;  // a file, a folder, or nothing there yet
    }
    const std::filesystem::path target = std::filesystem::read_symlink(current, error);
    if (error) {
      ThrowSystemError(error.value(), current);
    }
    current = target.is_absolute() ? target : current.parent_path() / target;
  }
  ThrowSystemError(TooManyLinksCode(), path);
}

}  // namespace tarsevo::detail
