#include "platform/environment.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/child_process.h"
#include "platform/cp437.h"
#include "platform/platform.h"
#include "platform/utf8_decoder.h"

namespace platform {

std::string EnvironmentVariable(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  return value == nullptr ? std::string() : std::string(value);
}

namespace {

// Writes one character of command output to the console: line feeds end the line,
// tabs advance to the next multiple of eight columns, anything CP437 cannot show is "?".
void WriteOutputCharacter(TextConsole& c, char32_t character) {
  if (character == '\n') {
    LineEnd(c);
  } else if (character == '\t') {
    do WriteChar(c, ' ');
    while ((WhereX(c) - 1) % 8 != 0);
  } else if (character == '\r' || character == '\b') {
    WriteChar(c, static_cast<uint8_t>(character));
  } else if (character >= 32) {
    const int code = UnicodeToCp437(character);
    WriteChar(c, code < 0 ? '?' : static_cast<uint8_t>(code));
  }
}

}  // namespace

int RunCommand(Platform& p, std::string_view command, int& errorNumber) {
  errorNumber = 0;
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
    errorNumber = errno;
    return -1;
  }
  pid_t child = 0;
  const int spawnError = SpawnShellCommand(std::string(command), -1, pipeFds[1], child);
  ::close(pipeFds[1]);
  if (spawnError != 0) {
    ::close(pipeFds[0]);
    errorNumber = spawnError;
    return -1;
  }

  Utf8Decoder decoder;
  uint8_t buffer[4096];
  for (;;) {
    const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) {
      char32_t character = 0;
      if (DecodeUtf8(decoder, buffer[i], character)) WriteOutputCharacter(p.console, character);
    }
  }
  ::close(pipeFds[0]);
  const int status = WaitForChild(child);
  if (p.frontend != nullptr) p.frontend->CommandFinished(p);
  return status;
}

}  // namespace platform
