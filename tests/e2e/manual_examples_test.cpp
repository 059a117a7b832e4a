// Every example of the manual and the README runs as printed, with the real binary, and
// gives what its "Result:" line says. The texts mark their examples so:
//   Example keys (NAME):        the key script NAME follows, one line a line of the
//         ...                   file, indented by six blanks
//         $ command             a shell command, indented by six blanks (a line that
//                               ends in a backslash goes on on the next one)
//   Result: clause; clause.     what the last command gave: "status N", "F is N bytes",
//                               "F shows "TEXT"" (F a file, or a directory of files),
//                               "standard output (error) shows "TEXT"",
//                               "F equals G"; a command without a result must succeed
// The examples of one numbered chapter run in order in one empty directory, with the
// program on PATH as "quillet".
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/quillet_run.h"

namespace {

namespace fs = std::filesystem;
using e2e::FreshDirectory;
using e2e::Quoted;
using e2e::ReadFile;

constexpr std::string_view kIndent = "      ";

struct Step {
  enum Kind { Keys, Command, Result } kind;
  std::string name;  // the key script's file name
  std::string text;  // the keys, the command or the result's clauses
  int line = 0;
};

struct Chapter {
  std::string document;
  std::string title;
  std::vector<Step> steps;
};

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool Indented(const std::string& line) {
  return line.size() > kIndent.size() && line.compare(0, kIndent.size(), kIndent) == 0;
}

bool IsCommand(const std::string& line) { return Indented(line) && Trimmed(line).rfind("$ ", 0) == 0; }

// The document's chapters (numbered headings "N. TITLE" at the start of a line) with their
// examples; a document without numbered chapters is one chapter.
std::vector<Chapter> ReadExamples(const std::string& document) {
  std::vector<std::string> lines;
  std::istringstream text(ReadFile(fs::path(QUILLET_SOURCE_DIR) / document));
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  const std::regex heading("^[0-9]+\\. [A-Z].*");
  const std::regex keysMarker("^ *Example keys \\(([^)]+)\\):$");
  std::vector<Chapter> chapters{{document, "whole", {}}};
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    std::smatch match;
    if (std::regex_match(line, heading)) {
      if (chapters.back().steps.empty()) chapters.pop_back();
      chapters.push_back({document, line.substr(0, line.find('.')), {}});
    } else if (std::regex_match(line, match, keysMarker)) {
      Step keys{Step::Keys, match[1], "", static_cast<int>(i + 1)};
      while (i + 1 < lines.size() && Indented(lines[i + 1]) && !IsCommand(lines[i + 1]))
        keys.text += lines[++i].substr(kIndent.size()) + "\n";
      chapters.back().steps.push_back(keys);
    } else if (IsCommand(line)) {
      Step command{Step::Command, "", Trimmed(line).substr(2), static_cast<int>(i + 1)};
      // A line that ends in a backslash goes on on the next one, as in the shell.
      while (!command.text.empty() && command.text.back() == '\\' && i + 1 < lines.size())
        command.text += "\n" + Trimmed(lines[++i]);
      chapters.back().steps.push_back(command);
    } else if (line.rfind("  Result: ", 0) == 0) {
      Step result{Step::Result, "", Trimmed(line).substr(8), static_cast<int>(i + 1)};
      while (i + 1 < lines.size() && lines[i + 1].rfind("  ", 0) == 0 && !Trimmed(lines[i + 1]).empty())
        result.text += " " + Trimmed(lines[++i]);
      chapters.back().steps.push_back(result);
    }
  }
  if (chapters.back().steps.empty()) chapters.pop_back();
  return chapters;
}

// "a; b "c; d"; e." into its clauses, keeping quoted texts whole.
std::vector<std::string> Clauses(std::string text) {
  if (!text.empty() && text.back() == '.') text.pop_back();
  std::vector<std::string> clauses(1);
  bool quoted = false;
  for (char ch : text) {
    if (ch == '"') quoted = !quoted;
    if (ch == ';' && !quoted) {
      clauses.emplace_back();
    } else {
      clauses.back() += ch;
    }
  }
  for (std::string& clause : clauses) clause = Trimmed(clause);
  return clauses;
}

bool Shows(const fs::path& place, const std::string& text) {
  if (!fs::is_directory(place)) return ReadFile(place).find(text) != std::string::npos;
  for (const auto& entry : fs::directory_iterator(place))
    if (ReadFile(entry.path()).find(text) != std::string::npos) return true;
  return false;
}

// Checks one clause of a result against the run; an empty string when it holds.
std::string CheckClause(const std::string& clause, int status, const fs::path& work) {
  std::smatch m;
  if (std::regex_match(clause, m, std::regex("status (\\d+)")))
    return status == std::stoi(m[1]) ? "" : "the status is " + std::to_string(status);
  if (std::regex_match(clause, m, std::regex("(\\S+) is (\\d+) bytes"))) {
    const fs::path file = work / m[1].str();
    if (!fs::exists(file)) return "there is no " + m[1].str();
    const uintmax_t size = fs::file_size(file);
    return size == std::stoull(m[2]) ? "" : "it has " + std::to_string(size) + " bytes";
  }
  if (std::regex_match(clause, m, std::regex("standard (output|error) shows \"(.*)\"")))
    return Shows(work / (m[1] == "output" ? "stdout.txt" : "stderr.txt"), m[2]) ? "" : "not shown";
  if (std::regex_match(clause, m, std::regex("(\\S+) shows \"(.*)\"")))
    return Shows(work / m[1].str(), m[2]) ? "" : "not shown";
  if (std::regex_match(clause, m, std::regex("(\\S+) equals (\\S+)"))) {
    if (!fs::exists(work / m[1].str()) || !fs::exists(work / m[2].str())) return "a file is missing";
    return ReadFile(work / m[1].str()) == ReadFile(work / m[2].str()) ? "" : "the files differ";
  }
  return "the test does not know this clause";
}

// Runs the examples of one chapter in a directory of its own.
void RunChapter(const Chapter& chapter) {
  SCOPED_TRACE(chapter.document + ", chapter " + chapter.title);
  const std::string name = chapter.document + "-" + chapter.title;
  const fs::path work = FreshDirectory("manual-" + name);
  const fs::path bin = FreshDirectory("manual-bin-" + name);
  fs::create_symlink(QUILLET_BINARY, bin / "quillet");
  int status = 0;
  bool resultPending = false;  // a command ran whose result is still to come
  for (const Step& step : chapter.steps) {
    const std::string where = chapter.document + ":" + std::to_string(step.line);
    if (step.kind != Step::Result && resultPending) {
      ASSERT_EQ(status, 0) << "the command before " << where << " failed: " << ReadFile(work / "stderr.txt");
    }
    switch (step.kind) {
      case Step::Keys:
        std::ofstream(work / step.name, std::ios::binary) << step.text;
        break;
      case Step::Command: {
        // The program's own variables of the developer's shell do not reach the example.
        const std::string command =
            "cd " + Quoted(work.string()) + " && unset $(env | sed -n 's/^\\(QUILLET_[A-Z_]*\\)=.*/\\1/p')" +
            " && export PATH=" + Quoted(bin.string()) + ":\"$PATH\" && { " + step.text +
            "\n} >stdout.txt 2>stderr.txt </dev/null";
        const int raw = std::system(command.c_str());
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        resultPending = true;
        break;
      }
      case Step::Result:
        ASSERT_TRUE(resultPending) << where << ": a result without a command";
        for (const std::string& clause : Clauses(step.text))
          EXPECT_EQ(CheckClause(clause, status, work), "") << where << ": " << clause;
        resultPending = false;
        status = 0;
        break;
    }
  }
  if (resultPending) {
    EXPECT_EQ(status, 0) << ReadFile(work / "stderr.txt");
  }
}

// The test reads the texts when it runs, so that an example added anywhere is run.
TEST(ManualExamples, TheManualsExamplesRunAsPrinted) {
  for (const Chapter& chapter : ReadExamples("QL513.DOC")) RunChapter(chapter);
}

TEST(ManualExamples, TheReadmesExamplesRunAsPrinted) {
  for (const Chapter& chapter : ReadExamples("README.md")) RunChapter(chapter);
}

// The marks themselves: a change of their form would leave the manual untested.
TEST(ManualExamples, TheManualHasKeyScriptsCommandsAndResults) {
  bool keys = false, command = false, result = false;
  for (const Chapter& chapter : ReadExamples("QL513.DOC"))
    for (const Step& step : chapter.steps) {
      keys = keys || step.kind == Step::Keys;
      command = command || step.kind == Step::Command;
      result = result || step.kind == Step::Result;
    }
  EXPECT_TRUE(keys && command && result);
}

// Plain text as the program's notices promise it: UTF-8, LF line ends, 80 columns.
TEST(ManualExamples, TheManualIsPlainTextOf80Columns) {
  const std::string text = ReadFile(fs::path(QUILLET_SOURCE_DIR) / "QL513.DOC");
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(text.find('\r'), std::string::npos);
  int line = 1, columns = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\n') {
      ++line;
      columns = 0;
      continue;
    }
    ASSERT_TRUE(byte >= 0x20 || byte == '\t') << "a control character on line " << line;
    ASSERT_NE(byte, '\t') << "a tab on line " << line;
    // A UTF-8 sequence: a lead byte and continuation bytes 10xxxxxx.
    const int length = byte < 0x80 ? 1 : (byte >> 5) == 6 ? 2 : (byte >> 4) == 14 ? 3 : (byte >> 3) == 30 ? 4 : 0;
    ASSERT_NE(length, 0) << "not UTF-8 on line " << line;
    for (int k = 1; k < length; ++k)
      ASSERT_TRUE(i + k < text.size() && (static_cast<unsigned char>(text[i + k]) >> 6) == 2)
          << "not UTF-8 on line " << line;
    i += length - 1;
    EXPECT_LE(++columns, 80) << "line " << line << " is longer than 80 columns";
  }
}

}  // namespace
