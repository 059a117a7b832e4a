#include "transfer/save_screen.h"

#include <cerrno>

#include "console/console_helpers.h"
#include "font/character_store.h"
#include "font/glyph_pages.h"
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

constexpr script::SectionHooks kSaveHooks{
    script::SectionKind::Output, OutputPosition,             NextCharacter,
    PutCharacterData,            SeekOutputStatement,        ExecuteOutputDataStatement,
    nullptr,                     PutDecodedCharacterData,    ExecuteDecodedOutputData};

// The report of a failed save: "Error! " and, under it, the file and the system's reason.
void ReportError(Program& p, const std::string& name, int error) {
  console::Write(p, "Error! ");
  console::WaitForReturnWithReason(p, name + ": " + platform::SystemReason(error != 0 ? error : EIO));
}

// Copies the existing output file into the new one through the output stream's buffer,
// for the items that append. False when the save screen is to be left.
bool CopyPreviousIntoOutput(Program& p, const std::string& previousName) {
  FontOutputStream& out = p.transfer.output;
  platform::File previous;
  if (!platform::OpenForReading(previous, previousName)) {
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

// Puts the finished new file in place: the previous file becomes the backup by one
// rename (which replaces an older backup without a moment in which the previous file
// has no name), then the new file takes the output name. False after a report.
bool PutInPlace(Program& p, const std::string& written, const std::string& output,
                const std::string& backup, bool previousExists) {
  int error = 0;
  if (previousExists && !platform::RenameFile(output, backup, &error)) {
    platform::DeleteFile(written);
    ReportError(p, backup, error);
    return false;
  }
  if (!platform::RenameFile(written, output, &error)) {
    if (previousExists) platform::RenameFile(backup, output);
    platform::DeleteFile(written);
    ReportError(p, output, error);
    return false;
  }
  return true;
}

// A file with more names than one is written in place, so that every name sees the new
// font. The previous contents are copied to the backup first (through a file of their
// own that then takes the backup name, so a failed copy leaves the older backup), and
// only then are the new bytes copied over the file: should that copy fail, the backup
// holds the previous font. False after a report.
bool WriteInPlace(Program& p, const std::string& written, const std::string& output,
                  const std::string& backup) {
  int error = 0;
  std::string copy;
  platform::File reserved;
  if (!platform::CreateTemporaryFile(reserved, backup, copy)) {
    platform::DeleteFile(written);
    ReportError(p, backup, reserved.error);
    return false;
  }
  platform::CloseFile(reserved);
  bool backedUp = platform::CopyContents(output, copy, &error);
  if (backedUp) platform::CopyModeAndOwner(output, copy);
  backedUp = backedUp && platform::RenameFile(copy, backup, &error);
  if (!backedUp) {
    platform::DeleteFile(copy);
    platform::DeleteFile(written);
    ReportError(p, backup, error);
    return false;
  }
  const bool copied = platform::CopyContents(written, output, &error);
  platform::DeleteFile(written);
  if (!copied) ReportError(p, output, error);
  return copied;
}

}  // namespace

// The save is written into a new file beside the output file, and only a save whose
// every write and close succeeded replaces it: a failed save leaves the output file and
// its backup as they were.
bool SaveWithItem(Program& p, uint8_t k) {
  std::string& output = p.shell.OutputFileName;
  if (output.empty()) {
    ClearStatusArea(p);
    console::PromptFileName(p, false, "output ", output);
    if (output.empty()) return false;
  }
  // A save through a symbolic link writes the file it leads to, and the link stays; a
  // FIFO, a device or a directory is never replaced by a regular file.
  const std::string target = platform::LinkedFile(output);
  const char* refusal = target.empty() ? ": symbolic link to no file"
                        : platform::NameExists(target) && !platform::FileExists(target) ? ": not a regular file"
                                                                                         : nullptr;
  if (refusal != nullptr) {
    console::Write(p, "Error! ");
    console::WaitForReturnWithReason(p, output + refusal);
    return false;
  }
  LoadSaveState& run = p.transfer.run;
  run.OutputFailed = false;
  run.Refused = false;
  const std::string backup = BackupName(target);
  const bool previousExists = platform::FileExists(target);
  if (previousExists && (backup == target || platform::SameFile(target, backup))) {
    console::Write(p, "Error! ");
    console::WaitForReturnWithReason(p, backup + ": the backup would be the file itself");
    return false;
  }
  std::string written;
  platform::File reserved;
  if (!platform::CreateTemporaryFile(reserved, target, written)) {
    ReportError(p, output, reserved.error);
    return false;
  }
  platform::CloseFile(reserved);
  FontOutputStream& out = p.transfer.output;
  out.name = written;
  OpenFontOutput(p);
  if (out.OutputStatus != 0) {
    const int error = out.OutputStatus == 3 ? ENOMEM : out.file.error;
    CloseFontOutput(p);
    platform::DeleteFile(written);
    ReportError(p, output, error);
    return false;
  }
  const script::SectionEntry& item = p.script.OutputSections[k];
  p.script.ScriptCursor = item.start;
  const bool appends = item.mode == 'A' || k == 3 || k == 4;
  if (previousExists && appends && !CopyPreviousIntoOutput(p, output)) {
    platform::DeleteFile(written);
    return false;
  }
  bool stay = true;
  if (item.enabled) {
    // The walk through the pages ends on page 0; the screens come back to the page and
    // the character they left.
    const uint16_t savedPage = p.font.store.CurrentPage;
    const uint8_t savedCode = p.font.current.CurrentCode;
    script::SetNumericParameter(p, kParameterFS, OutputPosition(p));
    script::SetNumericParameter(p, kParameterEE, 0);
    const script::RunEnd end = script::RunSection(p, item.L1, item.L2, kSaveHooks);
    stay = end != script::RunEnd::Escape && end != script::RunEnd::Refused;
    run.Refused = end == script::RunEnd::Refused || (run.DiscardIncompleteSave && p.script.LossNoticed);
    font::SwitchPage(p, savedPage);
    font::SelectCharacter(p, savedCode);
  } else {
    SaveCharacterText(p, k);
  }
  CloseFontOutput(p);
  // A refused save writes nothing: the output file and its backup stay as they were.
  if (run.Refused) {
    platform::DeleteFile(written);
    return false;
  }
  if (out.OutputStatus != 0) run.OutputFailed = true;
  if (run.OutputFailed) {
    platform::DeleteFile(written);
    ReportError(p, output, out.file.error);
    return stay;
  }
  // The saved file keeps the mode, owner and group of the file it replaces.
  if (previousExists) platform::CopyModeAndOwner(target, written);
  const bool placed = previousExists && platform::LinkCount(target) > 1
                          ? WriteInPlace(p, written, target, backup)
                          : PutInPlace(p, written, target, backup, previousExists);
  return placed && stay;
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
