/*
 * Checks how a configuration file becomes the script in force: compaction of its text, loading
 * from disk, the search along PATH and the restoring of quillet.qlc at start-up. The loading tests
 * put a file name in the shell state, call the loader and then compare the script buffer, the
 * loaded flag and the screen rows. Loading can write quillet.qlc into the current directory and
 * start-up reads it from there, so the tests that use files first move into a scratch directory.
 * PATH belongs to the whole process too, so the tests that change it put it back.
 */
#include "script/configuration_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "loaded_script.h"
#include "script/compaction.h"
#include "script/sections.h"
#include "shell/initialise.h"
#include "support/typed_keys.h"

namespace {

using namespace testing_support;

// Runs a test inside a scratch directory, the current directory of quillet.qlc.
struct InScratchDirectory {
  // Member order matters: previous is read before the constructor body changes directory, and dir
  // is destroyed only after the destructor body has moved back out of it.
  ScratchDirectory dir;
  std::string previous = std::filesystem::current_path().string();
  InScratchDirectory() { std::filesystem::current_path(dir.path); }
  ~InScratchDirectory() { std::filesystem::current_path(previous); }
};

// The length comes from ScriptSize, not from a terminating zero, so a comparison also catches
// surplus or missing bytes at the end.
std::string ScriptText(const Program& p) {
  return std::string(reinterpret_cast<const char*>(p.script.ScriptBuffer), p.script.ScriptSize);
}

TEST(CompactScript, Rules) {
  struct Case {
    std::string text, compacted;
  };
  // In the first case the letters outside quotes become capitals, and the spaces, the braced
  // remark and the carriage return go. The final line feed is the last byte, so it is ignored and
  // "." closes the text. In the second case that ignored byte is the ";" itself, so "." follows
  // the 5 directly.
  const Case cases[] = {
      {"a:cw = 5 ; {set width} t:nm=\"Mixed Case\";\r\n", "A:CW=5;T:NM=\"Mixed Case\";."},
      {"A:CW=5;", "A:CW=5."},                     // the last byte is never looked at
      {"t:x=\"a{b}c\";\n", "T:X=\"ac\";."},       // quotes do not protect braces
      {"t:x=\"a\r\nb\" ;\x1a\n", "T:X=\"ab\";."},  // nor line ends
      {"x}y\n", "XY."},
  };
  for (const Case& c : cases) {
    // Compaction works in place and returns the new size, so each case needs its own writable
    // copy, and only the first size bytes count afterwards.
    std::vector<uint8_t> bytes(c.text.begin(), c.text.end());
    const uint16_t size = script::CompactScript(bytes.data(), static_cast<uint16_t>(bytes.size()));
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + size), c.compacted) << c.text;
  }
}

TEST(LoadConfigurationFile, CompactsSavesAndRereadsQuilletQlc) {
  InScratchDirectory here;
  TypedProgram p("");
  p->shell.ConfigurationFileName = here.dir.Write("mine.cfg", "a:cw = 5 ; {set width} t:nm=\"Mixed Case\";\r\n");
  EXPECT_TRUE(script::LoadConfigurationFile(*p));
  // The leading "*" is not produced by CompactScript; loading adds it, and it marks a file as
  // already compacted.
  const std::string expected = "*A:CW=5;T:NM=\"Mixed Case\";.";
  const auto saved = here.dir.Read("quillet.qlc");
  EXPECT_EQ(std::string(saved.begin(), saved.end()), expected);
  EXPECT_EQ(ScriptText(*p), expected);
  EXPECT_TRUE(p->script.ConfigurationLoaded);
  EXPECT_EQ(platform::RowText(p->platform.console, 1).substr(0, 28), "Reading configuration file: ");
  EXPECT_EQ(platform::RowText(p->platform.console, 2).substr(0, 62),
            "Configuration file is being compacted and saved in quillet.qlc");
  // One block remains granted after the compacting and rereading, so no working storage is left
  // behind.
  EXPECT_EQ(p->platform.memory.granted.size(), 1u);
}

TEST(LoadConfigurationFile, CompactedFileIsUsedAsItIs) {
  InScratchDirectory here;
  auto p = std::make_unique<Program>();
  // The lower-case "cw" shows whether the text was compacted again: a second pass would turn it
  // into capitals.
  p->shell.ConfigurationFileName = here.dir.Write("ready.qlc", "*A:cw=5;.");
  EXPECT_TRUE(script::LoadConfigurationFile(*p));
  EXPECT_EQ(ScriptText(*p), "*A:cw=5;.");
  EXPECT_FALSE(std::filesystem::exists(here.dir.File("quillet.qlc")));
  // A compacted file without its final "." gets one, so that every scan ends.
  p->shell.ConfigurationFileName = here.dir.Write("cut.qlc", "*N;A:XX=1");
  EXPECT_TRUE(script::LoadConfigurationFile(*p));
  EXPECT_EQ(ScriptText(*p), "*N;A:XX=1.");
  EXPECT_EQ(p->platform.memory.granted.size(), 1u);  // the first block is released
}

TEST(LoadConfigurationFile, RefusedFilesLeaveTheConfigurationAlone) {
  InScratchDirectory here;
  const std::string tooLarge(65520, ';');
  // Three refusals: a file of a single byte, one of 65,520 bytes, and an empty string, which here
  // stands for a file that does not exist.
  for (const std::string& content : {std::string("N"), tooLarge, std::string()}) {
    TypedProgram p("\r");
    // The default script is installed first so that the pointer comparison below can show that a
    // refused file did not replace the buffer.
    script::InstallDefaultScript(*p);
    p->shell.ConfigurationFileName =
        content.empty() ? here.dir.File("missing.cfg") : here.dir.Write("bad.cfg", content);
    EXPECT_FALSE(script::LoadConfigurationFile(*p));
    EXPECT_FALSE(p->script.ConfigurationLoaded);
    EXPECT_EQ(p->script.ScriptBuffer, p->script.DefaultScript.data());
    // The message holds the full scratch path and may run on to the second row, so both rows are
    // joined before the search.
    const std::string shown = platform::RowText(p->platform.console, 1) + platform::RowText(p->platform.console, 2);
    EXPECT_NE(shown.find("Configuration file " + p->shell.ConfigurationFileName), std::string::npos) << shown;
  }
}

TEST(LoadConfigurationFile, NoMemoryGivesM07AndTheDefaultScript) {
  InScratchDirectory here;
  TypedProgram p("\r");
  p->shell.ConfigurationFileName = here.dir.Write("mine.cfg", std::string(2000, ';'));
  p->platform.memory.budget = 1000;
  // True does not mean that the file was loaded: without memory the call still succeeds, with the
  // default script in force, and only ConfigurationLoaded tells the difference.
  EXPECT_TRUE(script::LoadConfigurationFile(*p));
  EXPECT_NE(platform::RowText(p->platform.console, 2).find("m07: Value too large or not enough memory."),
            std::string::npos);
  EXPECT_FALSE(p->script.ConfigurationLoaded);
  EXPECT_EQ(p->script.ScriptSize, script::kDefaultScriptSize);
}

TEST(ChooseConfiguration, SearchesThePathAndRemembersTheFoundName) {
  InScratchDirectory here;
  std::filesystem::create_directory(here.dir.path / "bin");
  // The file lies only in bin, not in the current directory, so the bare name typed below can be
  // found only through PATH.
  const std::string found = here.dir.Write("bin/laser.cfg", "N,\"Laser\";A:CW=8;E;KI;EI;\n");
  // The value is copied into a string because setenv may invalidate the pointer that getenv
  // returned.
  const std::string previousPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (here.dir.path / "bin").c_str(), 1);
  // The first name matches no file, so the question is put again and the second name answers it.
  TypedProgram p("nothere\rlaser.cfg\r");
  shell::InitialiseProgram(*p);
  script::ChooseConfiguration(*p);
  ::setenv("PATH", previousPath.c_str(), 1);
  EXPECT_EQ(p->shell.ConfigurationFileName, found);
  EXPECT_EQ(p->script.ConfigurationName, "Laser");
  EXPECT_TRUE(p->script.InputSections[1].enabled);
  // The width shows that the chosen script was also carried out, not merely read into the buffer.
  EXPECT_EQ(p->font.current.CW, 8);
}

TEST(InitialiseProgram, RestoresQuilletQlc) {
  InScratchDirectory here;
  // The file must exist before InitialiseProgram runs, as no name is given; the "*" lets it be
  // used as it stands.
  here.dir.Write("quillet.qlc", "*N,\"Tall\";A:CW=12;A:CH=24;E;.");
  auto p = std::make_unique<Program>();
  shell::InitialiseProgram(*p);
  EXPECT_EQ(p->script.ConfigurationName, "Tall");
  EXPECT_TRUE(p->script.ConfigurationLoaded);
  ASSERT_NE(p->font.store.slots[0].record, nullptr);
  EXPECT_EQ(p->font.current.CurrentCode, 0);
  EXPECT_EQ(p->font.current.CW, 12);
  EXPECT_EQ(p->font.current.CH, 24);
  // The parameter table and the current character must agree on the width.
  EXPECT_EQ(ValueOf(*p, "CW"), 12);
}

TEST(InitialiseProgram, WithoutQuilletQlcTheDefaultScriptIsInForce) {
  InScratchDirectory here;
  // PATH is narrowed to the empty scratch directory so that a quillet.qlc elsewhere on the machine
  // cannot change the result.
  const std::string previousPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", here.dir.path.c_str(), 1);
  auto p = std::make_unique<Program>();
  shell::InitialiseProgram(*p);
  ::setenv("PATH", previousPath.c_str(), 1);
  EXPECT_EQ(p->script.ConfigurationName, "None");
  EXPECT_EQ(p->shell.ConfigurationFileName, "");
  EXPECT_FALSE(p->script.ConfigurationLoaded);
  // Counting the occupied slots shows that start-up makes one character and no more.
  int characters = 0;
  for (const auto& slot : p->font.store.slots) characters += slot.record != nullptr;
  EXPECT_EQ(characters, 1);
  EXPECT_EQ(p->font.current.CW, 16);
  EXPECT_EQ(p->font.current.CH, 16);
  EXPECT_EQ(p->font.current.DF, 1);
  EXPECT_EQ(ValueOf(*p, "TO"), 15);
}

}  // namespace
