#pragma once
// Finding, reading and compacting configuration files, and the default script.
struct Program;

namespace script {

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
// message and the configuration stays as it was. Does not prepare the script.
bool LoadConfigurationFile(Program& p);
// Asks for a configuration file name until one is found in the current directory or on
// the PATH (or the reply is empty), then loads and prepares it.
void ChooseConfiguration(Program& p);

}  // namespace script
