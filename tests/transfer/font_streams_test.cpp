#include "transfer/font_streams.h"
#include "transfer/printer_port.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <numeric>

#include "platform/printer.h"
#include "program.h"
#include "script/input_statements.h"
#include "support/scratch_directory.h"
#include "support/typed_keys.h"
#include "transfer/emit_bytes.h"

namespace {

using testing_support::ScratchDirectory;
using testing_support::TypedProgram;

std::vector<uint8_t> Counting(size_t size) {
  std::vector<uint8_t> bytes(size);
  std::iota(bytes.begin(), bytes.end(), uint8_t{0});
  return bytes;
}

// Opens the input on a file of the given bytes; a budget other than 0 limits memory.
void OpenOn(Program& p, const ScratchDirectory& dir, const std::vector<uint8_t>& bytes,
            uint32_t budget = 0) {
  if (budget != 0) p.platform.memory.budget = budget;
  p.transfer.input.name = dir.Write("font.bin", bytes);
  transfer::OpenFontInput(p);
}

TEST(FontInputStream, SmallFileIsBufferedWholeAndEndsOneByteEarly) {
  ScratchDirectory dir;
  auto p = std::make_unique<Program>();
  OpenOn(*p, dir, Counting(10));
  ASSERT_EQ(p->transfer.input.InputStatus, 0);
  EXPECT_EQ(p->transfer.input.BufferSize, 10);
  EXPECT_EQ(p->transfer.input.InputFileSize, 10);
  transfer::SeekInput(*p, 8);
  EXPECT_FALSE(transfer::InputAtEnd(*p));
  uint8_t byte = 0;
  transfer::ReadInputBytes(*p, &byte, 1);
  EXPECT_EQ(byte, 8);
  EXPECT_TRUE(transfer::InputAtEnd(*p));
  transfer::ReadInputBytes(*p, &byte, 1);
  EXPECT_EQ(byte, 9);
  transfer::ReadInputBytes(*p, &byte, 1);  // beyond the end
  EXPECT_EQ(byte, 0);
  EXPECT_EQ(transfer::InputPosition(*p), 11);
  transfer::CloseFontInput(*p);
  EXPECT_EQ(p->platform.memory.inUse, 0u);
}

TEST(FontInputStream, NoRoomForABufferReportsM01) {
  struct Case {
    size_t fileSize;
    uint32_t budget;
  };
  for (const Case c : {Case{0, 0}, Case{100, 16096}}) {
    ScratchDirectory dir;
    TypedProgram p("\r");
    OpenOn(*p, dir, Counting(c.fileSize), c.budget);
    EXPECT_EQ(p->transfer.input.InputStatus, 3) << c.fileSize;
    EXPECT_EQ(p->transfer.input.buffer, nullptr);
    EXPECT_NE(platform::RowText(p->platform.console, 1).find("m01: Value too large or not enough memory."),
              std::string::npos);
    EXPECT_NE(platform::RowText(p->platform.console, 2).find(" Hit Return to continue."), std::string::npos);
    transfer::CloseFontInput(*p);
  }
}

TEST(FontInputStream, MissingFileIsAnInputOutputError) {
  ScratchDirectory dir;
  auto p = std::make_unique<Program>();
  p->transfer.input.name = dir.File("absent.bin");
  transfer::OpenFontInput(*p);
  EXPECT_EQ(p->transfer.input.InputStatus, 2);
}

TEST(FontInputStream, ReadAcrossTheWindowEndReloadsTheNextWindow) {
  ScratchDirectory dir;
  auto p = std::make_unique<Program>();
  OpenOn(*p, dir, Counting(300), 300 + 16000 + 116);
  const uint16_t size = p->transfer.input.BufferSize;
  ASSERT_EQ(size, 116);
  transfer::SeekInput(*p, size - 2);
  uint8_t bytes[3] = {};
  transfer::ReadInputBytes(*p, bytes, 3);
  EXPECT_EQ(bytes[0], size - 2);
  EXPECT_EQ(bytes[1], size - 1);
  EXPECT_EQ(bytes[2], size);
  EXPECT_EQ(p->transfer.input.WindowStart, size);
  EXPECT_EQ(transfer::InputPosition(*p), size + 1);
  // A request that ends exactly at the window's end also moves the window on.
  transfer::SeekInput(*p, 2 * size - 2);
  transfer::ReadInputBytes(*p, bytes, 2);
  EXPECT_EQ(p->transfer.input.WindowStart, 2 * size);
  transfer::CloseFontInput(*p);
}

TEST(FontInputStream, AReadErrorEndsTheInput) {
  ScratchDirectory dir;
  auto p = std::make_unique<Program>();
  OpenOn(*p, dir, std::vector<uint8_t>(300, 'x'), 300 + 16000 + 116);
  ASSERT_EQ(p->transfer.input.BufferSize, 116);
  ::close(p->transfer.input.file.descriptor);  // the file can no longer be read
  uint8_t bytes[200] = {};
  transfer::ReadInputBytes(*p, bytes, 200);
  EXPECT_EQ(p->transfer.input.InputStatus, 2);
  EXPECT_TRUE(transfer::InputAtEnd(*p));
  // A reader that skips to the first decimal digit stops instead of reading for ever.
  script::StatementForm form;
  form.letter = 'D';
  EXPECT_EQ(script::ReadInputValue(*p, form), 0);
  p->transfer.input.file.descriptor = -1;
  transfer::CloseFontInput(*p);
}

TEST(FontInputStream, SeekInsideTheWindowLeavesTheFileAloneOutsideReloads) {
  ScratchDirectory dir;
  auto p = std::make_unique<Program>();
  OpenOn(*p, dir, Counting(300), 300 + 16000 + 116);
  dir.Write("font.bin", std::vector<uint8_t>(300, 0xEE));  // the file changes behind the buffer
  uint8_t byte = 0;
  transfer::SeekInput(*p, 50);
  transfer::ReadInputBytes(*p, &byte, 1);
  EXPECT_EQ(byte, 50);
  transfer::SeekInput(*p, 200);
  EXPECT_EQ(p->transfer.input.WindowStart, 200);
  transfer::ReadInputBytes(*p, &byte, 1);
  EXPECT_EQ(byte, 0xEE);
  transfer::SeekInput(*p, -1);
  EXPECT_EQ(p->transfer.input.InputStatus, 2);
  EXPECT_EQ(transfer::InputPosition(*p), 201);
  transfer::CloseFontInput(*p);
}

TEST(FontOutputStream, SeventyThousandBytesTwoAtATime) {
  ScratchDirectory dir;
  auto p = std::make_unique<Program>();
  p->transfer.output.name = dir.File("out.bin");
  transfer::OpenFontOutput(*p);
  ASSERT_EQ(p->transfer.output.BufferSize, 65520);
  const uint8_t pair[2] = {0x12, 0x34};
  for (int i = 0; i < 35000; ++i) transfer::WriteOutputBytes(*p, pair, 2);
  EXPECT_EQ(transfer::OutputPosition(*p), 70000);
  EXPECT_EQ(p->transfer.output.BufferFill, 4480);
  EXPECT_EQ(dir.Read("out.bin").size(), 65520u);
  transfer::CloseFontOutput(*p);
  EXPECT_EQ(dir.Read("out.bin").size(), 70000u);
  EXPECT_EQ(p->transfer.output.OutputStatus, 0);
  EXPECT_EQ(p->platform.memory.inUse, 0u);
}

TEST(FontOutputStream, FlushAndSeekOverwritesAndKeepsTheLength) {
  ScratchDirectory dir;
  auto p = std::make_unique<Program>();
  p->transfer.output.name = dir.File("out.bin");
  transfer::OpenFontOutput(*p);
  const auto ten = Counting(10);
  transfer::WriteOutputBytes(*p, ten.data(), 10);
  transfer::FlushAndSeekOutput(*p, 2);
  const uint8_t three[3] = {0xA0, 0xA1, 0xA2};
  transfer::WriteOutputBytes(*p, three, 3);
  EXPECT_EQ(transfer::OutputPosition(*p), 5);
  transfer::CloseFontOutput(*p);
  EXPECT_EQ(dir.Read("out.bin"), (std::vector<uint8_t>{0, 1, 0xA0, 0xA1, 0xA2, 5, 6, 7, 8, 9}));
}

TEST(FontOutputStream, NoMemoryForTheBufferReportsM03) {
  ScratchDirectory dir;
  TypedProgram p("\r");
  p->platform.memory.budget = 0;
  p->transfer.output.name = dir.File("out.bin");
  transfer::OpenFontOutput(*p);
  EXPECT_EQ(p->transfer.output.OutputStatus, 3);
  EXPECT_NE(platform::RowText(p->platform.console, 1).find("m03: Value too large"), std::string::npos);
  transfer::CloseFontOutput(*p);
}

TEST(EmitBytes, GoesToTheOutputStreamOrThePrinterOrNowhere) {
  ScratchDirectory dir;
  auto p = std::make_unique<Program>();
  p->platform.printer.target = dir.File("printer.prn");
  p->transfer.output.name = dir.File("out.bin");
  transfer::OpenFontOutput(*p);
  const uint8_t bytes[3] = {'A', 'B', 'C'};
  transfer::EmitBytes(*p, bytes, 1);
  p->transfer.EmitTarget = transfer::ToPrinter;
  p->transfer.PrinterCount = 5;
  transfer::EmitBytes(*p, bytes, 0);
  EXPECT_EQ(p->transfer.PrinterCount, 5);
  transfer::EmitBytes(*p, bytes + 1, 2);
  EXPECT_EQ(p->transfer.PrinterCount, 7);
  p->transfer.EmitTarget = 2;
  transfer::EmitBytes(*p, bytes, 3);
  transfer::CloseFontOutput(*p);
  transfer::EndPrinterJob(*p);
  EXPECT_EQ(dir.Read("out.bin"), (std::vector<uint8_t>{'A'}));
  EXPECT_EQ(dir.Read("printer.prn"), (std::vector<uint8_t>{'B', 'C'}));
}

TEST(Printer, PipesToACommand) {
  ScratchDirectory dir;
  auto p = std::make_unique<Program>();
  p->platform.printer.target = "|cat > '" + dir.File("piped.prn") + "'";
  p->transfer.EmitTarget = transfer::ToPrinter;
  const uint8_t bytes[2] = {0x1B, 0x45};
  transfer::EmitBytes(*p, bytes, 2);
  transfer::EndPrinterJob(*p);
  EXPECT_EQ(dir.Read("piped.prn"), (std::vector<uint8_t>{0x1B, 0x45}));
}

}  // namespace
