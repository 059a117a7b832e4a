#pragma once
// Running the real binary headless in a working directory of its own, for the
// whole-program tests.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace e2e {

namespace fs = std::filesystem;

// A small configuration of 8 x 8 characters of one byte a row, the leftmost dot in the
// high bit: the font is a count byte, the characters and a trailer of FP and FS.
inline constexpr char kExampleConfiguration[] =
    "N,\"Example 8x8\"; A:CW=8; A:CH=8; A:DF=1; E;\r\n"
    "KI; U:NC,\"Character count\"; A:KK=0;\r\n"
    "L1; C,KK; G; A:KK=KK+1; J1,KK,LT,NC; EI;\r\n"
    "KT; ET;\r\n"
    "KO; U:NC; A:KK=0;\r\n"
    "L2; C,KK; G; A:KK=KK+1; J2,KK,LT,NC; EO;\r\n"
    "KZ; W:FP; W:FS; EZ;\r\n";

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char ch : text) quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return quoted + "'";
}

// Runs the binary with the arguments; returns its exit status, the standard error in
// `errors`. `environment` holds VAR=value words put before the command; `shellPrefix` is shell
// text run first in the same shell (such as "ulimit -f 8;").
inline int RunQuillet(const std::vector<std::string>& arguments, const fs::path& work,
                      std::string& errors, const std::string& environment = "",
                      const std::string& shellPrefix = "") {
  std::string command = shellPrefix + "cd " + Quoted(work.string()) + " && env " + environment +
                        " " + Quoted(QUILLET_BINARY);
  for (const std::string& argument : arguments) command += " " + Quoted(argument);
  command += " 2>" + Quoted((work / "stderr.txt").string()) + " >" +
             Quoted((work / "stdout.txt").string()) + " </dev/null";
  const int status = std::system(command.c_str());
  errors = ReadFile(work / "stderr.txt");
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The folder that holds this test process's run directories; removed when the tests end.
inline fs::path RunRoot() {
  return fs::temp_directory_path() / ("quillet-e2e-" + std::to_string(::getpid()));
}

// An empty directory for one run, under the temporary directory.
inline fs::path FreshDirectory(const std::string& name) {
  const fs::path directory = RunRoot() / name;
  fs::remove_all(directory);
  fs::create_directories(directory);
  return directory;
}

}  // namespace e2e
