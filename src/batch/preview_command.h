#pragma once
// quillet preview: loads a font file with a load item of a configuration and draws a
// text with its characters into a PNG picture, without a screen.
#include <string>
#include <vector>

namespace batch {

// The arguments after "preview"; returns the exit status (0 done, 1 the load or the
// picture failed, 2 bad usage).
int RunPreviewCommand(const std::vector<std::string>& arguments);
std::string PreviewHelpText();

}  // namespace batch
