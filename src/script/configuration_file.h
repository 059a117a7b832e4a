#pragma once
// Finding, reading and compacting configuration files, and the default script.
#include <string>

struct Program;

namespace script {

// Interactive: the reading and the compaction are announced on the console, and the
// compacted script is saved as quillet.qlc for the next start. Quiet: neither, for the
// commands that convert or preview a font without the screens.
enum class LoadMode { Interactive, Quiet };

// Makes a fresh copy of the built-in default script the ScriptBuffer, releasing the
// block of a loaded configuration.
void InstallDefaultScript(Program& p);
// A loaded script that cannot be prepared: the default script takes its place, the
// configuration file name becomes empty (as at a start without quillet.qlc) and the
// refused script's copy in quillet.qlc is removed, so that the next start does not
// restore it.
void RefuseLoadedConfiguration(Program& p);
// Reads the file named by the configuration file name into a new ScriptBuffer. A file
// not beginning with "*" is compacted, saved as quillet.qlc in the current directory and
// read back from there. True when the buffer now holds a new script (the file's, or the
// default script when memory ran short: "m07:"); false when the file was refused with a
// message and the configuration stays as it was. Does not prepare the script. Quiet
// keeps the compacted script in its own block and writes no quillet.qlc.
bool LoadConfigurationFile(Program& p, LoadMode mode = LoadMode::Interactive);
// Asks for a configuration file name until one is found in the current directory or on
// the PATH (or the reply is empty), then loads and prepares it.
void ChooseConfiguration(Program& p);
// Makes the found file the configuration: loads and prepares it. False, with the
// configuration as it was, when the file was refused.
bool UseConfiguration(Program& p, const std::string& found, LoadMode mode);

}  // namespace script
