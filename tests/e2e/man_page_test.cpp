// The man page renders without a warning and names exactly the options and variables that
// the program's own help texts name.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "e2e/quillet_run.h"

namespace {

namespace fs = std::filesystem;
using e2e::FreshDirectory;
using e2e::Quoted;
using e2e::ReadFile;

const fs::path kManPage = fs::path(QUILLET_SOURCE_DIR) / "quillet.1";

std::set<std::string> Matches(const std::string& text, const std::regex& pattern) {
  std::set<std::string> found;
  for (std::sregex_iterator match(text.begin(), text.end(), pattern), end; match != end; ++match)
    found.insert(match->str());
  return found;
}

// The man page's source with its escaped minus signs as plain ones.
std::string ManPageText() {
  std::string text = ReadFile(kManPage);
  for (size_t at = text.find("\\-"); at != std::string::npos; at = text.find("\\-", at))
    text.erase(at, 1);
  return text;
}

// The help texts of the program and of each of its subcommands that has one.
std::string HelpTexts() {
  const fs::path work = FreshDirectory("man-page-help");
  std::string texts;
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"--help"}, {"convert", "--help"}, {"preview", "--help"}}) {
    std::string errors;
    if (e2e::RunQuillet(arguments, work, errors) == 0) texts += ReadFile(work / "stdout.txt");
  }
  return texts;
}

TEST(ManPage, RendersWithoutWarnings) {
  const fs::path work = FreshDirectory("man-page-render");
  const std::string command = "MANWIDTH=80 man --warnings -l " + Quoted(kManPage.string()) + " >" +
                              Quoted((work / "page.txt").string()) + " 2>" +
                              Quoted((work / "warnings.txt").string());
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile(work / "warnings.txt");
  EXPECT_EQ(ReadFile(work / "warnings.txt"), "");
  EXPECT_NE(ReadFile(work / "page.txt").find("quillet - full-screen editor"), std::string::npos);
}

TEST(ManPage, NamesTheOptionsAndVariablesOfTheHelpTexts) {
  const std::string help = HelpTexts();
  const std::string page = ManPageText();
  const std::regex option("--[a-z][a-z0-9-]*[a-z0-9]");
  const std::regex variable("QUILLET_[A-Z_]*[A-Z]");
  ASSERT_FALSE(Matches(help, option).empty());
  EXPECT_EQ(Matches(page, option), Matches(help, option));
  EXPECT_EQ(Matches(page, variable), Matches(help, variable));
}

}  // namespace
