#include "batch/commands.h"

#include <signal.h>

#include <string>
#include <vector>

#include "batch/convert_command.h"
#include "batch/preview_command.h"

namespace batch {

std::optional<int> RunCommand(int argc, char** argv) {
  if (argc < 2) return std::nullopt;
  const std::string command = argv[1];
  const std::vector<std::string> arguments(argv + 2, argv + argc);
  // Under a file size limit a write that passes it fails with an error, which the save
  // reports, instead of ending the program.
  if (command == "convert" || command == "preview") ::signal(SIGXFSZ, SIG_IGN);
  if (command == "convert") return RunConvertCommand(arguments);
  if (command == "preview") return RunPreviewCommand(arguments);
  return std::nullopt;
}

}  // namespace batch
