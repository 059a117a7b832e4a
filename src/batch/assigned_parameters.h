#pragma once
// Whether a configuration script gives a parameter a value for the characters it loads.
#include <string>
#include <string_view>

namespace batch {

// True when a statement of the N section or of an input section assigns the two-letter
// name: A or X, a "#A" or "$A" reply, or a data statement (B D H I S U W) reading it from
// the font file. The script is the file's text, compacted here unless it is already.
bool ConfigurationAssigns(std::string script, std::string_view name);

}  // namespace batch
