// The sample configurations in configs/ used as a user uses them: the configuration is
// chosen on the F7 screen, a font file is loaded whole on F4 and saved whole on F6 (or sent
// to the printer on F8), and the bytes written must be the bytes of the format.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/sample_run.h"

namespace {

namespace fs = std::filesystem;
using e2e::FreshDirectory;
using e2e::ReadFile;
using e2e::Bytes;
using e2e::Pattern;
using e2e::Psf1;
using e2e::RunQuillet;
using e2e::SampleRun;

// An Epson download of the given codes: the copy command, one ESC & definition a character
// (attribute, 11 columns) and the selection of the downloaded set.
std::string EpsonDownload(const std::vector<int>& codes, const std::vector<int>& attributes) {
  std::string bytes = Bytes({27, ':', 0, 0, 0});
  for (size_t i = 0; i < codes.size(); ++i)
    bytes += Bytes({27, '&', 0, codes[i], codes[i], attributes[i]}) + Pattern(11, codes[i]);
  return bytes + Bytes({27, '%', 1, 0});
}

// A whole-font load followed by a whole-font save writes the file it read.
struct RoundTrip {
  const char* name;
  const char* config;
  std::string font;
  const char* beforeLoad;  // keys typed on the F7 screen before F4
};
// Shown as its name in test listings and failures, not as the bytes of the record.
void PrintTo(const RoundTrip& trip, std::ostream* out) { *out << trip.name; }

class SampleRoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(SampleRoundTrip, SavedFontEqualsTheLoadedFile) {
  const RoundTrip& trip = GetParam();
  SampleRun run(std::string("sample-") + trip.name);
  run.Write("font.in", trip.font);
  ASSERT_EQ(run.Run(trip.config, std::string(trip.beforeLoad) + "<F4>fifont.in\n1<F6>fofont.out\n1"), 0)
      << run.errors;
  EXPECT_EQ(run.Read("font.out"), trip.font);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, SampleRoundTrip,
    testing::Values(
        RoundTrip{"rom_8x16", "rom_font.cfg", Pattern(256 * 16, 1), ""},
        // N changed to 8 on the font parameter screen.
        RoundTrip{"rom_8x8", "rom_font.cfg", Pattern(256 * 8, 2), "<F5>rh8\n"},
        RoundTrip{"psf1_8x14", "psf1.cfg", Psf1(0, 14, Pattern(256 * 14, 3)), ""},
        RoundTrip{"psf1_8x8", "psf1.cfg", Psf1(0, 8, Pattern(256 * 8, 4)), ""},
        RoundTrip{"epson", "epson9pin.cfg",
                  EpsonDownload({32, 65, 66, 126}, {0x8B, 0x8B, 0x15, 0x8A}), ""}),
    [](const testing::TestParamInfo<RoundTrip>& param) { return std::string(param.param.name); });

// Glyphs past 256 go to page 1 and the table to each code's mapping, so the font comes
// back as it was; a sequence (FFFE) and a glyph of no value (FFFF alone) included.
TEST(SampleConfigurations, Psf1With512GlyphsAndATableIsWrittenBackAsItWas) {
  SampleRun run("sample-psf1-512");
  std::string table;
  for (int glyph = 0; glyph < 512; ++glyph) {
    if (glyph == 300) table += Bytes({0xFE, 0xFF, 0x41, 0x00, 0x01, 0x03});  // A, combining grave
    if (glyph != 7) table += Bytes({glyph & 0xFF, 0x20 + (glyph >> 8)});
    table += Bytes({0xFF, 0xFF});
  }
  const std::string font = Psf1(7, 16, Pattern(512 * 16, 5) + table);
  run.Write("font.in", font);
  ASSERT_EQ(run.Run("psf1.cfg", "<F4>fifont.in\n1<F6>fofont.out\n1"), 0) << run.errors;
  EXPECT_TRUE(run.Read("font.out") == font);
}

TEST(SampleConfigurations, Psf1RefusesAFileWithoutItsMagic) {
  SampleRun run("sample-psf1-not-psf");
  run.Write("font.in", "hello, world");
  ASSERT_EQ(run.Run("psf1.cfg", "<F4>fifont.in\n1\n<F6>fofont.out\n1"), 0) << run.errors;
  EXPECT_TRUE(run.ShowedLine("Not a PSF1 font file"));
  // The header of the refused file changed nothing: a new 8 x 16 font of blank glyphs.
  EXPECT_EQ(run.Read("font.out"), Psf1(0, 16, std::string(256 * 16, '\0')));
}

// Code 0 of a loaded font is a glyph like any other: choosing the configuration again
// and a load that fails keep it (only the program's own blank placeholder is replaced).
TEST(SampleConfigurations, Psf1GlyphZeroSurvivesAConfigurationChoiceAndAFailedLoad) {
  SampleRun run("sample-psf1-glyph-zero");
  const std::string font = Psf1(0, 16, Pattern(256 * 16, 9));
  ASSERT_NE(font.substr(4, 16), std::string(16, '\0'));
  run.Write("font.in", font);
  run.Write("bad.in", "hello, world");
  ASSERT_EQ(run.Run("psf1.cfg",
                    "<F4>fifont.in\n1<F4>cfpsf1.cfg\n<F6>fofont.out\n1"
                    "<F4>fibad.in\n1\n<F6>foagain.out\n1"),
            0)
      << run.errors;
  EXPECT_TRUE(run.ShowedLine("Not a PSF1 font file"));
  EXPECT_EQ(run.Read("font.out").substr(0, 20), font.substr(0, 20));
  EXPECT_TRUE(run.Read("font.out") == font);
  EXPECT_TRUE(run.Read("again.out") == font);
}

TEST(SampleConfigurations, RomCharacterLoadedAndSavedInPlace) {
  SampleRun run("sample-rom-in-place");
  const std::string dump = Pattern(256 * 16, 7);
  std::string edited = dump;
  edited.replace(0x41 * 16, 16, Pattern(16, 8));
  run.Write("edited.bin", edited);
  run.Write("font.bin", dump);
  // Item 4 reads code 41 alone from the edited dump; item 5 writes it into font.bin.
  ASSERT_EQ(run.Run("rom_font.cfg", "<F4>fiedited.bin\ncc41\n4<Esc><F6>fofont.bin\n5"), 0)
      << run.errors;
  EXPECT_EQ(run.Read("font.bin"), edited);
  EXPECT_EQ(run.Read("font.bak"), dump);
}

TEST(SampleConfigurations, EpsonDownloadSendsTheDefinitionsToThePrinter) {
  SampleRun run("sample-epson-print");
  const std::string download = EpsonDownload({33, 48, 127}, {0x8B, 0x9A, 0x8B});
  run.Write("font.in", download);
  // Code 127 is beyond the printable codes that are downloaded.
  ASSERT_EQ(run.Run("epson9pin.cfg", "<F4>fifont.in\n1<F8>1"), 0) << run.errors;
  EXPECT_EQ(run.Read("printer.out"), EpsonDownload({33, 48}, {0x8B, 0x9A}));
}

}  // namespace
