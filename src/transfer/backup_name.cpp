#include "transfer/backup_name.h"

namespace transfer {

namespace {
// File names hold at most this many characters.
constexpr size_t kMaxNameLength = 79;
}  // namespace

std::string BackupName(const std::string& outputName) {
  const size_t slash = outputName.rfind('/');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const size_t found = outputName.rfind('.');
  const size_t point = found != std::string::npos && found >= nameStart ? found : std::string::npos;
  std::string backup = outputName.substr(0, point) + ".bak";
  if (backup.size() > kMaxNameLength) backup.resize(kMaxNameLength);
  return backup;
}

}  // namespace transfer
