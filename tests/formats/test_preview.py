"""quillet preview: the picture compared pixel for pixel with one built here from the
font's own bytes."""

import random
import struct

import font_files as ff

PAPER, INK, MISSING = 0xFFFFFF, 0x000000, 0xE00000


def scaled(rows, scale):
    return [tuple(pixel for pixel in row for _ in range(scale)) for row in rows for _ in range(scale)]


class Preview(ff.WorkDirectory):
    def preview(self, *arguments):
        status, errors = ff.run_quillet(["preview"] + list(arguments), self.work)
        self.assertEqual(status, 0, errors)
        return ff.read_png(self.read("out.png"))

    def test_hello_world_in_a_console_font(self):
        name, data = ff.debian_psf2_fonts()[0]
        header, glyphs = ff.read_psf2(data)
        width, height = header["width"], header["height"]
        self.write("in.psf", data)
        text = "Hello, world"
        # The glyphs side by side, each as wide as the font.
        expected = [tuple(INK if glyphs[ord(ch)][y] >> (width - 1 - x) & 1 else PAPER
                          for ch in text for x in range(width)) for y in range(height)]
        for scale in (1, 3):
            with self.subTest(scale=scale):
                arguments = ["--config", ff.config("psf2.cfg"), "--in", "in.psf", "--text", text, "--out",
                             "out.png", "--allow-loss"]
                picture = self.preview(*(arguments + ["--scale", str(scale)]))
                self.assertEqual(picture, (len(text) * width * scale, height * scale, scaled(expected, scale)))

    def test_left_offsets_end_points_and_a_missing_character(self):
        """ESC/P characters stand after their left space and advance by their end points; a
        code the download lacks is the outline of the font cell, as wide as the widest
        advance (8) and 24 high."""
        rng = random.Random(5)
        a_rows, b_rows = ff.random_glyph(rng, 5, 24), ff.random_glyph(rng, 3, 24)
        self.write("in.bin", ff.escp24_definition(65, [(2, 5, 1, a_rows), (0, 3, 0, b_rows)]))
        cell = 8
        width = 8 + cell + 3
        expected = [[PAPER] * width for _ in range(24)]
        for y in range(24):
            for x in range(5):
                if a_rows[y] >> (4 - x) & 1:
                    expected[y][2 + x] = INK
            for x in range(cell):
                if y in (0, 23) or x in (0, cell - 1):
                    expected[y][8 + x] = MISSING
            for x in range(3):
                if b_rows[y] >> (2 - x) & 1:
                    expected[y][8 + cell + x] = INK
        picture = self.preview("--config", ff.config("escp24.cfg"), "--in", "in.bin", "--text", "A!B",
                               "--out", "out.png")
        self.assertEqual(picture, (width, 24, [tuple(row) for row in expected]))

    def test_bad_usage(self):
        for arguments, line in (
                (["--in", "x", "--text", "A", "--out", "o.png"], "--config is required"),
                (["--config", "c", "--in", "x", "--text", "", "--out", "o.png"], "--text is empty"),
                (["--config", "c", "--in", "x", "--text", "A", "--out", "o.png", "--scale", "17"],
                 "--scale must be 1 to 16"),
                (["--config", "c", "--in", "x", "--text", "A", "--out", "o.png", "--verbose"],
                 "unknown option --verbose")):
            status, errors = ff.run_quillet(["preview"] + arguments, self.work)
            self.assertEqual((status, errors), (2, "quillet preview: %s (see quillet preview --help)\n" % line))


if __name__ == "__main__":
    ff.main()
