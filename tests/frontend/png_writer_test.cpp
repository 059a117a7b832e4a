/*
 * Writes a small picture as a PNG, reads it back and compares size and pixels, then checks that
 * unwritable pictures are reported.
 */
#include "frontend/png_writer.h"

#include <gtest/gtest.h>

#include "support/png_file.h"
#include "support/scratch_directory.h"

namespace {

using frontend::ScreenPicture;

TEST(PngWriter, WritesRgbPixelsAndReportsFailures) {
  testing_support::ScratchDirectory dir("quillet-png-");
  const ScreenPicture picture{3, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF, 0}};
  const std::string path = dir.File("p.png");
  ASSERT_TRUE(frontend::WritePng(picture, path));
  testing_support::PngFile read;
  ASSERT_TRUE(testing_support::ReadPng(path, read));
  EXPECT_EQ(read.width, 3);
  EXPECT_EQ(read.height, 2);
  EXPECT_EQ(read.rgb, picture.rgb);

  // A missing directory is not created. An empty picture is refused, and so is a 2 x 2 one holding
  // one pixel instead of four.
  EXPECT_FALSE(frontend::WritePng(picture, (dir.path / "missing" / "p.png").string()));
  EXPECT_FALSE(frontend::WritePng(ScreenPicture{}, dir.File("empty.png")));
  EXPECT_FALSE(frontend::WritePng(ScreenPicture{2, 2, {0}}, dir.File("short.png")));
}

}  // namespace
