#pragma once
// Files in units of single bytes, and the search of a name in the current directory
// and then in each directory of PATH.
#include <cstdint>
#include <string>

namespace platform {

struct File {
  int descriptor = -1;
};

bool IsOpen(const File& f);
bool OpenForReading(File& f, const std::string& path);
bool CreateFile(File& f, const std::string& path);  // create or truncate, for writing
bool OpenForAppending(File& f, const std::string& path);
// Read and write return the number of bytes moved, or -1 on an error.
int64_t ReadBytes(File& f, uint8_t* buffer, uint32_t count);
int64_t WriteBytes(File& f, const uint8_t* buffer, uint32_t count);
bool SeekTo(File& f, uint32_t position);
int64_t FileSize(File& f);
bool CloseFile(File& f);  // false when the close reported an error
bool DeleteFile(const std::string& path);
bool RenameFile(const std::string& from, const std::string& to);
bool FileExists(const std::string& path);  // a regular file that exists
// The name itself when it exists as given (or it holds a "/"); otherwise the first
// PATH directory (entries separated by ":") that holds it, joined with "/". Empty when
// the name is found nowhere.
std::string SearchPath(const std::string& name);
// A configuration file: SearchPath, then the sample configurations that come with the
// program (share/quillet/configs of an installation, configs beside the binary in the
// build tree). Empty when found nowhere.
std::string SearchConfiguration(const std::string& name);
// The directory of the running program's binary; empty when it cannot be told.
std::string ProgramDirectory();

}  // namespace platform
