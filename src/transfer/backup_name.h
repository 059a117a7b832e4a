#pragma once
// The name under which a save keeps the previous output file.
#include <string>

namespace transfer {

// The output name with the last extension of its file name replaced by ".bak" (".bak"
// added when it has none), at most 79 characters: font.v1.psf gives font.v1.bak, so
// fonts that differ only before their last "." keep backups of their own. Only the part
// after the last "/" is searched for the ".", so a directory part is kept whole.
std::string BackupName(const std::string& outputName);

}  // namespace transfer
