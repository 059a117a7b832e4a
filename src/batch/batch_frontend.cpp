#include "batch/batch_frontend.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/cp437.h"

namespace batch {

namespace {

constexpr std::string_view kReturnPrompt = " Hit Return to continue.";
constexpr unsigned kMostWaitsAfterFailure = 100;

std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// Moves the bytes written since the last call into completed lines and the line being
// written: CR and bell are dropped, backspace takes the last character back.
void TakeConsoleText(BatchFrontend& f, platform::TextConsole& console) {
  for (const char byte : console.transcript) {
    const auto character = static_cast<uint8_t>(byte);
    if (character == 10) {
      if (!f.dropLine) f.completed.push_back(f.line);
      f.line.clear();
      f.dropLine = false;
    } else if (character == 8) {
      while (!f.line.empty() && (static_cast<uint8_t>(f.line.back()) & 0xC0) == 0x80) f.line.pop_back();
      if (!f.line.empty()) f.line.pop_back();
    } else if (character != 13 && character != 7) {
      platform::AppendUtf8(f.line, platform::Cp437ToUnicode(character));
    }
  }
  console.transcript.clear();
}

// Blank lines carry nothing and are left out; trailing blanks are cut.
void PassLine(const std::string& text) {
  const size_t end = text.find_last_not_of(' ');
  if (end != std::string::npos) std::fprintf(stderr, "%s\n", text.substr(0, end + 1).c_str());
}

void PassCompletedLines(BatchFrontend& f) {
  for (const std::string& text : f.completed) PassLine(text);
  f.completed.clear();
}

void Type(platform::Platform& p, std::string_view keys) {
  p.keyboard.buffer.insert(p.keyboard.buffer.end(), keys.begin(), keys.end());
}

void Fail(BatchFrontend& f, const std::string& message, const std::string& reason = "") {
  if (f.failure.empty()) {
    f.failure = message;
    f.failureReason = reason;
  }
  f.dropLine = true;
}

bool EndsWithReturnPrompt(const std::string& text) {
  return text.size() >= kReturnPrompt.size() &&
         text.compare(text.size() - kReturnPrompt.size(), kReturnPrompt.size(), kReturnPrompt) == 0;
}

}  // namespace

std::string FailureText(const BatchFrontend& f) {
  if (f.failureReason.empty()) return f.failure;
  return f.failure.empty() ? f.failureReason : f.failure + " (" + f.failureReason + ")";
}

void PassConsoleText(BatchFrontend& f, platform::TextConsole& console) {
  TakeConsoleText(f, console);
  PassCompletedLines(f);
  if (!f.dropLine) PassLine(f.line);
  f.line.clear();
  f.dropLine = false;
}

void BatchFrontend::WaitForInput(platform::Platform& p) {
  TakeConsoleText(*this, p.console);
  // Every wait after a failure is answered with Return and Esc, which ends any section;
  // should the program still go on asking, the run ends here.
  if (!failure.empty() && ++waitsAfterFailure > kMostWaitsAfterFailure) {
    PassCompletedLines(*this);
    std::fprintf(stderr, "quillet: %s\n", FailureText(*this).c_str());
    std::exit(1);
  }
  // A notice: its text before " Hit Return to continue." (or on the line before), and a
  // reason on the next line when the notice gives one.
  std::string reason;
  std::string notice;
  bool isNotice = EndsWithReturnPrompt(line);
  if (isNotice) {
    notice = line;
  } else if (!completed.empty() && EndsWithReturnPrompt(completed.back())) {
    isNotice = true;
    notice = completed.back();
    completed.pop_back();
    reason = Trimmed(line);
  }
  if (isNotice) {
    std::string message = Trimmed(std::string_view(notice).substr(0, notice.size() - kReturnPrompt.size()));
    if (message.empty() && !completed.empty()) {
      message = Trimmed(completed.back());
      completed.pop_back();
    }
    PassCompletedLines(*this);
    if (acceptLoss && p.noticeOfLoss) {
      PassLine("quillet: " + message);
      dropLine = true;
    } else {
      Fail(*this, message, reason);
    }
    Type(p, "\r");
    return;
  }
  PassCompletedLines(*this);
  if (nextAnswer < answers.size()) {
    Type(p, answers[nextAnswer++] + "\r");
    return;
  }
  // Return ends the reply; the Esc then waiting ends the section before its next statement.
  Fail(*this, "no answer for \"" + Trimmed(line) + "\"");
  Type(p, "\r\x1b");
}

}  // namespace batch
