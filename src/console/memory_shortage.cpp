#include "console/console_helpers.h"

namespace console {

void ReportMemoryShortage(Program& p, std::string_view tag) {
  Write(p, tag);
  WriteLine(p, " Value too large or not enough memory.");
  WaitForReturn(p);
}

}  // namespace console
