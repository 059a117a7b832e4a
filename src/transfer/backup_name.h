#pragma once
// The name under which a save keeps the previous output file.
#include <string>

namespace transfer {

// The output name up to its file name's first "." (the whole name when it has none),
// followed by ".bak", at most 79 characters. Only the part after the last "/" is
// searched for the ".", so a directory part is kept whole.
std::string BackupName(const std::string& outputName);

}  // namespace transfer
