#pragma once
// quillet convert: loads a font file with a load item of a configuration, optionally
// replays the design macro over a range of codes, and saves it with a save item of the
// same or a second configuration, without a screen.
#include <string>
#include <vector>

namespace batch {

// The arguments after "convert"; returns the exit status (0 done, 1 a load or save
// failed, 2 bad usage).
int RunConvertCommand(const std::vector<std::string>& arguments);
std::string ConvertHelpText();

}  // namespace batch
