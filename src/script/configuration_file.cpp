#include "script/configuration_file.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "console/console_helpers.h"
#include "platform/files.h"
#include "program.h"
#include "script/compaction.h"
#include "script/script_text.h"
#include "script/sections.h"

namespace script {

namespace {

// The default script: a name, an empty N section and a print section that asks for a
// configuration, padded with "." to its 180 bytes.
constexpr std::string_view kDefaultScriptText =
    "N,\"None\";E;                 ;KP;#R:**,\"Need to specify configuration file.  Hit return.\";EP;"
    "........................................................................................";
static_assert(kDefaultScriptText.size() == kDefaultScriptSize);

constexpr const char* kCompactedFileName = "quillet.qlc";
// A script must fit one memory block together with the "." that may be added to it.
constexpr int64_t kScriptFileLimit = 65520;

// Done: the file is the ScriptBuffer. Refused: nothing changed. Replaced: the file could
// not be taken and the default script is in force instead.
enum class ReadResult { Done, Refused, Replaced };

void ReleaseLoadedScript(Program& p) {
  ScriptState& s = p.script;
  if (!s.ConfigurationLoaded) return;
  platform::FreeBlock(p.platform.memory, s.ScriptBuffer, s.ScriptSize);
  s.ScriptBuffer = nullptr;
  s.ScriptSize = 0;
  ForgetDecodedScript(s);
  s.ConfigurationLoaded = false;
}

void Refuse(Program& p, const std::string& name, std::string_view reason) {
  console::WriteLine(p, "Configuration file " + name + " " + std::string(reason));
  console::WaitForReturn(p);
}

// Reads the whole file into a new block that becomes the ScriptBuffer. The block of the
// script in force is released only once the new one is read, or earlier when memory
// cannot hold both.
ReadResult ReadScriptFile(Program& p, const std::string& name, bool announce) {
  platform::File file;
  if (!platform::OpenForReading(file, name)) {
    Refuse(p, name, "cannot be opened.");
    return ReadResult::Refused;
  }
  if (announce) console::WriteLine(p, "Reading configuration file: " + name);
  const int64_t size = platform::FileSize(file);
  if (size < 2 || size >= kScriptFileLimit) {
    platform::CloseFile(file);
    Refuse(p, name, size < 0 ? "cannot be read." : size < 2 ? "is too short." : "is too large.");
    return ReadResult::Refused;
  }
  const auto bytes = static_cast<uint32_t>(size);
  uint8_t* block = platform::AllocateBlock(p.platform.memory, bytes + 1);
  const bool releasedOld = block == nullptr && p.script.ConfigurationLoaded;
  if (releasedOld) {
    ReleaseLoadedScript(p);
    block = platform::AllocateBlock(p.platform.memory, bytes + 1);
  }
  if (block == nullptr) {
    platform::CloseFile(file);
    console::ReportMemoryShortage(p, "m07:");
    InstallDefaultScript(p);
    return ReadResult::Replaced;
  }
  const bool read = platform::ReadBytes(file, block, bytes) == size;
  platform::CloseFile(file);
  if (!read) {
    platform::FreeBlock(p.platform.memory, block, bytes + 1);
    Refuse(p, name, "cannot be read.");
    if (!releasedOld) return ReadResult::Refused;
    InstallDefaultScript(p);
    return ReadResult::Replaced;
  }
  ReleaseLoadedScript(p);
  ScriptState& s = p.script;
  s.ScriptBuffer = block;
  s.ScriptSize = static_cast<uint16_t>(bytes);
  ForgetDecodedScript(s);
  s.ConfigurationLoaded = true;
  return ReadResult::Done;
}

// quillet.qlc: "*" and the compacted script with its final ".". The file is written
// beside the previous one and takes its name only when it is complete, so a failed
// write leaves the previous file. 0, or the system's error number.
int WriteCompactedFile(const uint8_t* script, uint16_t size) {
  platform::File file;
  std::string written;
  if (!platform::CreateTemporaryFile(file, kCompactedFileName, written)) return file.error;
  const uint8_t mark = '*';
  const bool complete = platform::WriteBytes(file, &mark, 1) == 1 &&
                        platform::WriteBytes(file, script, size) == size;
  int error = 0;
  if (platform::CloseFile(file) && complete &&
      platform::RenameFile(written, kCompactedFileName, &error))
    return 0;
  platform::DeleteFile(written);
  return error != 0 ? error : file.error;
}

}  // namespace

void InstallDefaultScript(Program& p) {
  ReleaseLoadedScript(p);
  p.script.ReadFromCompactedCopy = false;
  ScriptState& s = p.script;
  std::copy(kDefaultScriptText.begin(), kDefaultScriptText.end(), s.DefaultScript.begin());
  s.ScriptBuffer = s.DefaultScript.data();
  s.ScriptSize = kDefaultScriptSize;
  ForgetDecodedScript(s);
}

void RefuseLoadedConfiguration(Program& p) {
  if (p.script.ReadFromCompactedCopy) platform::DeleteFile(kCompactedFileName);
  p.script.ReadFromCompactedCopy = false;
  p.shell.ConfigurationFileName.clear();
  InstallDefaultScript(p);
}

bool LoadConfigurationFile(Program& p, LoadMode mode) {
  const bool interactive = mode == LoadMode::Interactive;
  const std::string name = p.shell.ConfigurationFileName;
  const ReadResult result = ReadScriptFile(p, name, interactive);
  if (result != ReadResult::Done) return result == ReadResult::Replaced;
  ScriptState& s = p.script;
  s.ReadFromCompactedCopy = name == kCompactedFileName;
  if (s.ScriptBuffer[0] == '*') {
    // Used as it is; a final "." is added when the file lacks one.
    if (s.ScriptBuffer[s.ScriptSize - 1] != '.') s.ScriptBuffer[s.ScriptSize++] = '.';
    ForgetDecodedScript(s);
    return true;
  }
  if (interactive) console::WriteLine(p, "Configuration file is being compacted and saved in quillet.qlc");
  s.ScriptSize = CompactScript(s.ScriptBuffer, s.ScriptSize);
  ForgetDecodedScript(s);
  if (!interactive) return true;
  if (const int error = WriteCompactedFile(s.ScriptBuffer, s.ScriptSize); error != 0) {
    // The compacted script stays in force; only the copy for the next start is missing.
    console::WriteLine(p, "quillet.qlc cannot be written.");
    console::WaitForReturnWithReason(
        p, std::string(kCompactedFileName) + ": " + platform::SystemReason(error));
    return true;
  }
  ReleaseLoadedScript(p);
  if (ReadScriptFile(p, kCompactedFileName, false) == ReadResult::Refused) InstallDefaultScript(p);
  s.ReadFromCompactedCopy = s.ConfigurationLoaded;
  return true;
}

void ChooseConfiguration(Program& p) {
  bool retry = false;
  for (;;) {
    platform::ClearWindow(p.platform.console);
    std::string name;
    console::PromptFileName(p, retry, "configuration ", name);
    if (name.empty()) return;
    const std::string found = platform::SearchConfiguration(name);
    if (found.empty()) {
      retry = true;
      continue;
    }
    console::WriteLine(p, " Loading configuration...");
    UseConfiguration(p, found, LoadMode::Interactive);
    return;
  }
}

bool UseConfiguration(Program& p, const std::string& found, LoadMode mode) {
  const std::string previous = p.shell.ConfigurationFileName;
  p.shell.ConfigurationFileName = found;
  if (!LoadConfigurationFile(p, mode)) {
    p.shell.ConfigurationFileName = previous;
    return false;
  }
  PrepareConfiguration(p);
  return true;
}

}  // namespace script
