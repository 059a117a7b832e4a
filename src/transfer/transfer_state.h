#pragma once
// The font streams and the printer target.
#include <cstdint>
#include <chrono>
#include <string>

#include "platform/files.h"
#include "transfer/code_page.h"
#include "transfer/load_save_state.h"

namespace transfer {

// The input font file, read through one buffer that shows a window of the file.
struct FontInputStream {
  std::string name;  // assigned by the caller before opening
  platform::File file;
  uint8_t* buffer = nullptr;  // a memory block of BufferSize bytes, or none
  uint16_t BufferSize = 0;    // 1 to 65,520 while open
  int32_t InputFileSize = 0;  // taken when the stream is opened
  int32_t WindowStart = 0;    // file position of buffer byte 0
  uint16_t WindowOffset = 0;  // next byte to deliver, 0 to BufferSize
  uint8_t InputStatus = 0;    // 0 done, 2 input/output error, 3 not enough memory
  bool ReadFailed = false;    // the file could not be read on: the input counts as ended
  bool ReadPastEnd = false;   // a read asked for bytes beyond the end of the file
};

// The output font file, written through one buffer; it can be repositioned.
struct FontOutputStream {
  std::string name;  // assigned by the caller before opening
  platform::File file;
  uint8_t* buffer = nullptr;
  uint16_t BufferSize = 0;
  uint16_t BufferFill = 0;     // bytes held and not yet written
  int32_t OutputPosition = 0;  // where the next byte lands
  uint8_t OutputStatus = 0;
};

inline constexpr uint8_t ToFile = 0, ToPrinter = 1;

// The printer job of one choice of the printer screen. A failure stops the job (bytes
// are dropped from then on); the end of the job reports it.
struct PrinterJob {
  bool failed = false;
  std::string reason;  // what the report says after the target
};

struct TransferState {
  // How long a printer that takes nothing, or a printer command that does not end, is
  // waited for, measured by the clock from the start of the wait.
  std::chrono::milliseconds PrinterPatience{60000};
  FontInputStream input;
  FontOutputStream output;
  uint8_t EmitTarget = ToFile;  // ToFile, ToPrinter; any other value discards
  int32_t PrinterCount = 0;     // bytes sent to the printer since last set
  LoadSaveState run;            // the load or save in progress
  PrinterJob printerJob;
  CodePage codePage;            // whole-font loads convert by it; none without a name
};

}  // namespace transfer
