/*
 * Fills Options from environment variables and then from the command line, both driven by one
 * table of option entries. ParseOptions looks up an entry, obtains its value as text and hands it
 * to SetValue, which picks the check and the destination by the entry's kind. Because the command
 * line is read second, it overrides the environment. The first invalid item stops the parse with a
 * message, and the settings made up to then stay in the caller's Options.
 */
#include "frontend/options.h"

#include <array>
#include <charconv>


namespace frontend {

namespace {

// Selects how a value is checked and stored. Flag, Help and Version take no value on the command
// line, and a new kind that does take one needs a case in SetValue, whose default refuses it.
enum class Kind { Text, Printer, Interface, Memory, Seconds, Flag, Help, Version };

// An entry with an empty variable can be given on the command line only.
struct OptionEntry {
  std::string_view name;  // without "--"
  std::string_view variable;
  Kind kind;
  // A pointer to member, so that one case in SetValue can store any plain text option. It must not
  // be null for Kind::Text, where it is used without a check.
  std::string Options::*text;  // for Kind::Text
};

const std::array<OptionEntry, 13> kOptions{{
    {"ui", "QUILLET_UI", Kind::Interface, nullptr},
    {"keys", "QUILLET_KEYS", Kind::Text, &Options::keysFile},
    {"snapshot-dir", "QUILLET_SNAPSHOT_DIR", Kind::Text, &Options::snapshotDirectory},
    {"dump-screen", "QUILLET_DUMP_SCREEN", Kind::Text, &Options::dumpScreen},
    {"dump-png", "QUILLET_DUMP_PNG", Kind::Text, &Options::dumpPng},
    {"adapter", "QUILLET_ADAPTER", Kind::Text, &Options::adapter},
    {"mouse", "QUILLET_MOUSE", Kind::Flag, nullptr},
    {"memory", "QUILLET_MEMORY", Kind::Memory, nullptr},
    {"printer", "QUILLET_PRINTER", Kind::Printer, &Options::printer},
    {"timeout", "QUILLET_TIMEOUT", Kind::Seconds, nullptr},
    {"codepage", "QUILLET_CODEPAGE", Kind::Text, &Options::codePage},
    {"help", "", Kind::Help, nullptr},
    {"version", "", Kind::Version, nullptr},
}};

// Names match exactly and in lower case; any other text leaves the setting as it was and returns
// false.
bool SetInterface(const std::string& value, Options& o) {
  if (value == "auto") o.ui = Interface::Auto;
  else if (value == "sdl") o.ui = Interface::Sdl;
  else if (value == "terminal") o.ui = Interface::Terminal;
  else if (value == "headless") o.ui = Interface::Headless;
  else return false;
  return true;
}

// The whole text must be digits that fit 32 bits: "12k", "-1", " 5" and "4294967296" all fail.
// Comparing rest with the end is what catches trailing characters such as the "k".
bool ReadNumber(const std::string& value, uint32_t& number) {
  const auto [rest, fault] = std::from_chars(value.data(), value.data() + value.size(), number);
  return !value.empty() && fault == std::errc() && rest == value.data() + value.size();
}

bool SetMemory(const std::string& value, Options& o) { return ReadNumber(value, o.memory); }

// A whole number of seconds, at least 1 and at most a day.
bool SetTimeout(const std::string& value, Options& o) {
  // Read into a local first, so that o.timeout receives only a value that passed the range check.
  uint32_t seconds = 0;
  if (!ReadNumber(value, seconds) || seconds == 0 || seconds > 86400) return false;
  o.timeout = seconds;
  return true;
}

// The environment's form of a flag: 1, yes, on or true; 0, no, off, false or empty.
bool SetFlagFromVariable(const std::string& value, Options& o) {
  // The comparison is case-sensitive, so "Yes" or "TRUE" is reported as invalid and not taken as
  // off.
  if (value == "1" || value == "yes" || value == "on" || value == "true") o.mouse = true;
  else if (value.empty() || value == "0" || value == "no" || value == "off" || value == "false")
    o.mouse = false;
  else return false;
  return true;
}

// A file or device, or "|" and a command that is more than blanks.
bool SetPrinter(const std::string& value, Options& o) {
  if (value.empty()) return false;
  // The search starts after the bar: "|  " is refused, while "| lp" is accepted and stored with
  // its bar.
  if (value[0] == '|' && value.find_first_not_of(" \t", 1) == std::string::npos) return false;
  o.printer = value;
  return true;
}

// Stores a value of an option that takes one; false when it is not valid.
bool SetValue(const OptionEntry& entry, const std::string& value, Options& o) {
  switch (entry.kind) {
    case Kind::Text:
      // An empty text is refused, so "--keys=" is an error and not a way to unset the option.
      if (value.empty()) return false;
      o.*entry.text = value;
      return true;
    case Kind::Printer:
      return SetPrinter(value, o);
    case Kind::Interface:
      return SetInterface(value, o);
    case Kind::Memory:
      return SetMemory(value, o);
    case Kind::Seconds:
      return SetTimeout(value, o);
    default:
      return false;
  }
}

// Asked before a value is looked for, so a flag does not consume the argument after it.
bool TakesValue(Kind kind) {
  return kind != Kind::Flag && kind != Kind::Help && kind != Kind::Version;
}

// Only full names match, not abbreviations. The result points into the constant table and is null
// for an unknown name.
const OptionEntry* FindOption(std::string_view name) {
  for (const OptionEntry& entry : kOptions)
    if (entry.name == name) return &entry;
  return nullptr;
}

}  // namespace

bool ParseOptions(const std::vector<std::string>& arguments, const EnvironmentLookup& environment,
                  Options& options, std::string& error) {
  for (const OptionEntry& entry : kOptions) {
    if (entry.variable.empty()) continue;
    const std::optional<std::string> value = environment(std::string(entry.variable));
    // An unset variable leaves the option alone, but one set to an empty text is still checked: it
    // turns the mouse flag off and is an error for the other options.
    if (!value) continue;
    const bool ok = entry.kind == Kind::Flag ? SetFlagFromVariable(*value, options)
                                            : SetValue(entry, *value, options);
    if (!ok) {
      error = "invalid value \"" + *value + "\" of " + std::string(entry.variable);
      return false;
    }
  }

  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument.rfind("--", 0) != 0) {
      // At most one argument may be the font file; a second one, an empty one or one with a single
      // dash is refused.
      if (argument.empty() || argument[0] == '-' || !options.fontFile.empty()) {
        error = "unexpected argument \"" + argument + "\"";
        return false;
      }
      options.fontFile = argument;
      continue;
    }
    const size_t equals = argument.find('=');
    // For "--keys=run.txt" equals is 6, so the name is the 4 characters from position 2, "keys".
    // Without an equals sign the name runs to the end.
    const std::string name = argument.substr(2, equals == std::string::npos ? std::string::npos
                                                                            : equals - 2);
    const OptionEntry* entry = FindOption(name);
    if (entry == nullptr) {
      error = "unknown option --" + name;
      return false;
    }
    if (!TakesValue(entry->kind)) {
      if (equals != std::string::npos) {
        error = "option --" + name + " takes no value";
        return false;
      }
      // Sets the mouse directly, as it is the one Flag entry in the table; a second flag would
      // need its own destination here and in SetFlagFromVariable.
      if (entry->kind == Kind::Flag) options.mouse = true;
      // Parsing goes on after --help and --version, so a later invalid argument still makes the
      // parse fail.
      if (entry->kind == Kind::Help) options.help = true;
      if (entry->kind == Kind::Version) options.version = true;
      continue;
    }
    std::string value;
    // May advance i past a value given as a separate argument, so the loop does not read that
    // value as an option or a font file.
    if (!TakeOptionValue(arguments, i, equals, name, value, error)) return false;
    if (!SetValue(*entry, value, options)) {
      error = "invalid value \"" + value + "\" of option --" + name;
      return false;
    }
  }
  return true;
}

// The text is written by hand and not built from kOptions, so a new option or changed default has
// to be entered here as well.
std::string HelpText() {
  return "Usage: quillet [options] [FONT]\n"
         "       quillet convert --config CFG --in FONT --out FILE [options]\n"
         "       quillet preview --config CFG --in FONT --text TEXT --out FILE.png [options]\n"
         "Quillet edits bitmap printer fonts; configuration scripts describe each font\n"
         "format and printer. FONT becomes the input font file FI, which F4 loads.\n"
         "convert and preview work without a screen: quillet convert --help and quillet\n"
         "preview --help tell more.\n"
         "\n"
         "  --ui auto|sdl|terminal|headless  the front-end (auto: headless when --keys is\n"
         "                                   given, else a window when a display can show\n"
         "                                   one, else the terminal)\n"
         "  --keys FILE            type the keys of a key script (headless)\n"
         "  --snapshot-dir DIR     write the screen at every wait for input (headless)\n"
         "  --dump-screen FILE     write the last screen as text at exit\n"
         "  --dump-png FILE        write the last screen as a picture at exit\n"
         "  --adapter NAME         graphics adapter: CGA MCGA EGA EGA64 EGAMono IBM8514\n"
         "                         HercMono ATT400 VGA PC3270 NONE (default VGA)\n"
         "  --mouse                give the machine a mouse driver (headless)\n"
         "  --memory BYTES         memory the program may use (default 16777216)\n"
         "  --printer TARGET       printer: a file (appended, default quillet.prn), a\n"
         "                         device such as /dev/usb/lp0, or |command\n"
         "  --timeout SECONDS      time limit of the run: a running section then stops as\n"
         "                         Esc stops it, the dumps are written, and the run ends\n"
         "                         with status 4\n"
         "  --codepage NAME        the code page of the fonts F4 loads whole, any name\n"
         "                         iconv knows (CP437, CP850, ISO-8859-2, KOI8-R, ...);\n"
         "                         CP on the F7 screen sets it too\n"
         "  --help                 show this text\n"
         "  --version              show the version\n"
         "\n"
         "Each option can also be given as an environment variable: QUILLET_UI,\n"
         "QUILLET_KEYS, QUILLET_SNAPSHOT_DIR, QUILLET_DUMP_SCREEN, QUILLET_DUMP_PNG,\n"
         "QUILLET_ADAPTER, QUILLET_MOUSE (1 or 0), QUILLET_MEMORY, QUILLET_PRINTER,\n"
         "QUILLET_TIMEOUT, QUILLET_CODEPAGE.\n"
         "Key scripts: each character is a key; a line end is Enter; <Esc> <Enter> <Tab>\n"
         "<Bksp> <F1>..<F10> <Up> <Down> <Left> <Right> <Home> <End> <PgUp> <PgDn> <Ins>\n"
         "<Del> name keys; <lt> is \"<\"; <xHH> a byte; <mouse DX DY B> a mouse event;\n"
         "<ahead>...</ahead> keys typed ahead. A running section reads no keys; it sees\n"
         "an Esc typed ahead with the key that starts it: <ahead>1<Esc></ahead>.\n"
         "Design screen: Ctrl-Z undoes the last change, Ctrl-Y redoes it; Alt+= (the\n"
         "extended key 13, <x00><x0D> in a key script) ends Write or Erase mode.\n";
}

// Accepts both "--name=value" and "--name value"; equals is the position of the first equals sign
// in arguments[i], or npos when there is none.
bool TakeOptionValue(const std::vector<std::string>& arguments, size_t& i, size_t equals,
                     const std::string& name, std::string& value, std::string& error) {
  if (equals != std::string::npos) {
    // Only the first equals sign separates, so "--printer=|cmd a=b" gives "|cmd a=b". The value
    // can be empty here; judging it is left to the caller.
    value = arguments[i].substr(equals + 1);
  } else if (i + 1 < arguments.size()) {
    // The next argument is taken whatever it looks like: in "--keys --mouse" the key script file
    // is "--mouse".
    value = arguments[++i];
  } else {
    error = "option --" + name + " needs a value";
    return false;
  }
  return true;
}

}  // namespace frontend
