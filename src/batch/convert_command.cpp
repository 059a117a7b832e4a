#include "batch/convert_command.h"

#include <cstdio>

#include "batch/batch_arguments.h"
#include "batch/batch_run.h"
#include "platform/memory.h"

namespace batch {

namespace {

const std::vector<std::string_view> kNames{"config", "in", "out", "load-item", "save-config", "save-item",
                                           "macro", "codes", "answer", "memory"};

int UsageError(const std::string& message) {
  std::fprintf(stderr, "quillet convert: %s (see quillet convert --help)\n", message.c_str());
  return kUsageStatus;
}

bool ParseItem(const Arguments& parsed, std::string_view name, uint8_t& item) {
  uint32_t value = 1;
  if (Given(parsed, name) && !ParseNumber(Value(parsed, name), 0, 9, value)) return false;
  item = static_cast<uint8_t>(value);
  return true;
}

}  // namespace

std::string ConvertHelpText() {
  return "Usage: quillet convert --config CFG --in FONT --out FILE [options]\n"
         "Loads FONT with a load item of the configuration CFG, and saves it to FILE with a\n"
         "save item, without a screen. Configurations are searched for as CF searches them.\n"
         "\n"
         "  --config CFG        the configuration that loads the font (and saves it)\n"
         "  --in FONT           the input font file\n"
         "  --out FILE          the output font file; an existing one is kept as its backup\n"
         "  --load-item N       the load item, 0 to 9 (default 1, the entire font)\n"
         "  --save-config CFG   save with this configuration, prepared after the load as CF\n"
         "                      prepares it; the character of code 0 stays as loaded\n"
         "  --save-item N       the save item, 0 to 9 (default 1, the entire font)\n"
         "  --macro TEXT        replay this design macro on the loaded characters\n"
         "  --codes RANGE       only on these codes, in hexadecimal: 41 or 41-5A\n"
         "  --answer TEXT       the reply to the script's next question (repeatable)\n"
         "  --memory BYTES      memory the program may use (default 16777216)\n"
         "  --help              show this text\n"
         "\n"
         "What the configuration writes on the console goes to standard error. Exit status:\n"
         "0 done, 1 a load or save failed (one line on standard error), 2 bad usage.\n";
}

int RunConvertCommand(const std::vector<std::string>& arguments) {
  Arguments parsed;
  std::string error;
  if (!ParseArguments(arguments, kNames, {"answer"}, parsed, error)) return UsageError(error);
  if (parsed.help) {
    std::fputs(ConvertHelpText().c_str(), stdout);
    return kDoneStatus;
  }
  for (const char* required : {"config", "in", "out"})
    if (!Given(parsed, required)) return UsageError(std::string("--") + required + " is required");
  uint8_t loadItem = 1, saveItem = 1;
  if (!ParseItem(parsed, "load-item", loadItem)) return UsageError("--load-item must be 0 to 9");
  if (!ParseItem(parsed, "save-item", saveItem)) return UsageError("--save-item must be 0 to 9");
  uint32_t memory = platform::kDefaultMemoryBudget;
  if (Given(parsed, "memory") && !ParseNumber(Value(parsed, "memory"), 0, UINT32_MAX, memory))
    return UsageError("--memory must be a number of bytes");
  if (Given(parsed, "codes") && !Given(parsed, "macro")) return UsageError("--codes needs --macro");
  if (Given(parsed, "macro")) return UsageError("--macro: design macros are not available in this build yet");

  BatchRun run;
  const auto answers = parsed.values.find("answer");
  StartBatchRun(run, memory, answers == parsed.values.end() ? std::vector<std::string>{} : answers->second);
  Program& p = *run.program;
  std::string failure = ChooseConfigurationFile(run, Value(parsed, "config"));
  if (!failure.empty()) return ReportFailure(run, failure);
  if (!HasLoadItem(p, loadItem))
    return UsageError("the configuration has no load item " + std::to_string(loadItem));
  failure = LoadFontFile(run, Value(parsed, "in"), loadItem);
  if (!failure.empty()) return ReportFailure(run, failure);
  if (Given(parsed, "save-config")) {
    failure = ChooseSaveConfiguration(run, Value(parsed, "save-config"));
    if (!failure.empty()) return ReportFailure(run, failure);
  }
  if (!HasSaveItem(p, saveItem))
    return UsageError("the configuration has no save item " + std::to_string(saveItem));
  failure = SaveFontFile(run, Value(parsed, "out"), saveItem);
  if (!failure.empty()) return ReportFailure(run, failure);
  PassConsoleText(run.frontend, p.platform.console);
  return kDoneStatus;
}

}  // namespace batch
