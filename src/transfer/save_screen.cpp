#include "transfer/save_screen.h"

#include "console/console_helpers.h"
#include "font/character_store.h"
#include "program.h"
#include "script/parameter_table.h"
#include "script/section_runner.h"
#include "transfer/backup_name.h"
#include "transfer/font_streams.h"
#include "transfer/run_parameters.h"
#include "transfer/save_statements.h"
#include "transfer/stream_io.h"
#include "transfer/text_files.h"
#include "transfer/transfer_screen.h"

namespace transfer {

namespace {

int32_t OutputStreamPosition(const Program& p) { return OutputPosition(p); }

constexpr script::SectionHooks kSaveHooks{
    script::SectionKind::Output, OutputStreamPosition, NextCharacter, PutCharacterData,
    SeekOutputStatement,         ExecuteOutputDataStatement};

void ReportError(Program& p) {
  console::Write(p, "Error! ");
  console::WaitForReturn(p);
}

// Moves the previous output file to the backup name. The rename replaces an older
// backup in one step, so the previous file is never without a name. When both names
// lead to the same file nothing can be kept, and the save must not go on.
bool MakeBackup(const std::string& output, const std::string& backup) {
  return platform::RenameFile(output, backup) && !platform::FileExists(output);
}

// Copies the backup into the new output file through the output stream's buffer, for
// the items that append. False when the save screen is to be left.
bool CopyBackupIntoOutput(Program& p, const std::string& backup) {
  FontOutputStream& out = p.transfer.output;
  platform::File previous;
  if (!platform::OpenForReading(previous, backup)) {
    CloseFontOutput(p);
    return false;
  }
  const int64_t size = platform::FileSize(previous);
  for (;;) {
    const int64_t got = platform::ReadBytes(previous, out.buffer, out.BufferSize);
    if (got < 0 || size < 0) {
      console::WriteLine(p, "I/O error, reading output file backup.");
      console::WaitForReturn(p);
      break;
    }
    if (got == 0) {
      out.OutputPosition = static_cast<int32_t>(size);
      platform::CloseFile(previous);
      return true;
    }
    if (platform::WriteBytes(out.file, out.buffer, static_cast<uint32_t>(got)) != got) {
      console::WriteLine(p, "I/O error, writing output file.");
      console::WaitForReturn(p);
      break;
    }
  }
  platform::CloseFile(previous);
  CloseFontOutput(p);
  return false;
}

}  // namespace

bool SaveWithItem(Program& p, uint8_t k) {
  std::string& output = p.shell.OutputFileName;
  if (output.empty()) {
    ClearStatusArea(p);
    console::PromptFileName(p, false, "output ", output);
    if (output.empty()) return false;
  }
  LoadSaveState& run = p.transfer.run;
  run.BackupMade = false;
  run.OutputFailed = false;
  const std::string backup = BackupName(output);
  if (platform::FileExists(output)) {
    if (!MakeBackup(output, backup)) {
      ReportError(p);
      return false;
    }
    run.BackupMade = true;
  }
  p.transfer.output.name = output;
  OpenFontOutput(p);
  if (p.transfer.output.OutputStatus != 0) {
    ReportError(p);
    CloseFontOutput(p);
    return false;
  }
  const script::SectionEntry& item = p.script.OutputSections[k];
  p.script.ScriptCursor = item.start;
  const bool appends = item.mode == 'A' || k == 3 || k == 4;
  if (run.BackupMade && appends && !CopyBackupIntoOutput(p, backup)) return false;
  bool stay = true;
  if (item.enabled) {
    const uint8_t savedCode = p.font.current.CurrentCode;
    script::SetNumericParameter(p, kParameterFS, OutputPosition(p));
    script::SetNumericParameter(p, kParameterEE, 0);
    stay = script::RunSection(p, item.L1, item.L2, kSaveHooks) != script::RunEnd::Escape;
    font::SelectCharacter(p, savedCode);
  } else {
    SaveCharacterText(p, k);
  }
  CloseFontOutput(p);
  if (p.transfer.output.OutputStatus != 0) run.OutputFailed = true;
  if (run.OutputFailed) ReportError(p);
  return stay;
}

void RunSaveScreen(Program& p) {
  for (;;) {
    const uint16_t code = TransferScreen(p, TransferVerb::Save);
    if (code == kCodeEsc || code == 0) return;
    if (HandleSharedEntry(p, code)) continue;
    if (IsDigitCode(code)) {
      const uint8_t k = static_cast<uint8_t>(code - '0');
      if (k <= 6 && !p.script.ConfigurationLoaded) {
        RequireConfigurationNotice(p);
      } else if ((p.script.OutputSections[k].enabled || k >= kOnesAndZerosItem) &&
                 !SaveWithItem(p, k)) {
        return;
      }
    }
  }
}

}  // namespace transfer
