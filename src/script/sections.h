#pragma once
// Preparing a configuration: the N section run and the index of sections and labels.
struct Program;

namespace script {

// Resets the parameter table from the present settings, runs the N section (its # A T
// X statements), applies the table, rebuilds code 0 as a blank character of the new
// geometry, and indexes the script's sections and labels. A script that does not begin
// with its N section is reported and replaced by the default script.
void PrepareConfiguration(Program& p);

}  // namespace script
