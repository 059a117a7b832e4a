#include "transfer/run_parameters.h"

#include "program.h"
#include "script/parameter_table.h"

namespace transfer {

int32_t NumericParameter(Program& p, script::ParameterName name) {
  if (script::FindParameter(p.table, name) != script::ParameterKind::Numeric) return 0;
  return p.table.numeric[p.table.CurrentSlot].value;
}

}  // namespace transfer
