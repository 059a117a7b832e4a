// Pictures of the screen from the real binary: snapshots of the design screen and
// --dump-png of the graphics and text screens.
#include <gtest/gtest.h>

#include <string>

#include "e2e/quillet_run.h"
#include "support/png_file.h"

namespace {

using e2e::FreshDirectory;
using e2e::ReadFile;
using e2e::RunQuillet;

TEST(PictureDumps, DesignScreenSnapshotsAndDumpsArePicturesOfItsPixels) {
  const auto work = FreshDirectory("picture-dumps-design");
  std::ofstream(work / "keys") << "<F1>";
  std::string errors;
  EXPECT_EQ(RunQuillet({"--keys", "keys", "--adapter", "EGA", "--snapshot-dir", "screens",
                        "--dump-png", "dump.png", "--dump-screen", "dump.txt"},
                       work, errors),
            3)
      << errors;
  EXPECT_FALSE(std::filesystem::exists(work / "screens" / "0001.png"));  // the main menu
  const std::string form = ReadFile(work / "screens" / "0002.txt");
  EXPECT_EQ(form.substr(0, form.find('\n') + 1), "graphics 640x350 EGA\n");
  EXPECT_EQ(ReadFile(work / "dump.txt"), form);
  testing_support::PngFile png;
  ASSERT_TRUE(testing_support::ReadPng((work / "screens" / "0002.png").string(), png));
  EXPECT_EQ(png.width, 640);
  EXPECT_EQ(png.height, 350);
  EXPECT_EQ(ReadFile(work / "dump.png"), ReadFile(work / "screens" / "0002.png"));
}

TEST(PictureDumps, TextScreenDumpIsDrawnWithTheTextGlyphs) {
  const auto work = FreshDirectory("picture-dumps-text");
  std::ofstream(work / "keys") << "";
  std::string errors;
  EXPECT_EQ(RunQuillet({"--keys", "keys", "--dump-png", "dump.png"}, work, errors), 3) << errors;
  testing_support::PngFile png;
  ASSERT_TRUE(testing_support::ReadPng((work / "dump.png").string(), png));
  EXPECT_EQ(png.width, 640);
  EXPECT_EQ(png.height, 400);
}

TEST(PictureDumps, AnUnwritablePictureDumpFailsTheRun) {
  const auto work = FreshDirectory("picture-dumps-unwritable");
  std::ofstream(work / "keys") << "<F9>y";
  std::string errors;
  EXPECT_EQ(RunQuillet({"--keys", "keys", "--dump-png", "missing/dump.png"}, work, errors), 1);
  EXPECT_NE(errors.find("cannot write the picture missing/dump.png"), std::string::npos) << errors;
}

}  // namespace
