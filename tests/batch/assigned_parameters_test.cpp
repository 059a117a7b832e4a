// Which scripts give EP a value for the characters they load: the preview advances by EP
// only for those.
#include <gtest/gtest.h>

#include "batch/assigned_parameters.h"

namespace {

TEST(ConfigurationAssigns, StatementsThatSetTheNameForLoadedCharacters) {
  struct Case {
    const char* script;
    bool assigns;
  };
  const Case cases[] = {
      {"N,\"x\"; a:ep = 8; E;", true},                     // compacted first: upper case
      {"N,\"x\"; E; KI; U:EP; EI;", true},                 // read from the font file
      {"N,\"x\"; E; KS; IS:EP; ES;", true},
      {"N,\"x\"; E; KI; #A:EP,\"End? \"; EI;", true},      // a reply
      {"N,\"x\"; E; KO; D:EP; U:EP; EO;", false},          // written, not set
      {"N,\"x\"; U:EP; E;", false},                        // the N section reads nothing
      {"N,\"x\"; E; KI; A:CW=EP; #:EP,\"End \"; EI;", false},  // only read or shown
      {"N,\"A:EP=1;\"; E;", false},                        // inside quotes
      {"{ A:EP=1; } N,\"x\"; E;", false},                  // a comment
      {"*N,\"x\";A:EP=4;E;.", true},                       // already compacted
  };
  for (const Case& c : cases) EXPECT_EQ(batch::ConfigurationAssigns(c.script, "EP"), c.assigns) << c.script;
}

}  // namespace
