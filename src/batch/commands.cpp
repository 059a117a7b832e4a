#include "batch/commands.h"

#include <string>
#include <vector>

#include "batch/convert_command.h"
#include "batch/preview_command.h"

namespace batch {

std::optional<int> RunCommand(int argc, char** argv) {
  if (argc < 2) return std::nullopt;
  const std::string command = argv[1];
  const std::vector<std::string> arguments(argv + 2, argv + argc);
  if (command == "convert") return RunConvertCommand(arguments);
  if (command == "preview") return RunPreviewCommand(arguments);
  return std::nullopt;
}

}  // namespace batch
