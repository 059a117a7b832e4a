#include "batch/preview_command.h"

#include <cstdio>

namespace batch {

std::string PreviewHelpText() { return "Usage: quillet preview\n"; }

int RunPreviewCommand(const std::vector<std::string>&) {
  std::fputs(PreviewHelpText().c_str(), stderr);
  return 2;
}

}  // namespace batch
