#pragma once
// The whole program's state, owned in one place and passed explicitly as Program&.
#include "design/design_state.h"
#include "design/display_settings.h"
#include "font/font_state.h"
#include "platform/platform.h"
#include "script/parameter_table_state.h"
#include "script/script_state.h"
#include "shell/shell_state.h"
#include "transfer/transfer_state.h"

struct Program {
  platform::Platform platform;
  font::FontState font;
  script::ParameterTable table;
  script::ScriptState script;
  transfer::TransferState transfer;
  design::DisplaySettings display;
  design::DesignState design;
  shell::ShellState shell;
};
