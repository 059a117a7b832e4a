"""PSF2 console fonts and BDF output, with Debian's console fonts and the X font tools."""

import random
import subprocess

import font_files as ff


def sample_fonts():
    """Three PSF2 fonts of up to 256 glyphs: the narrowest, one of middle size, the widest."""
    fonts = ff.debian_psf2_fonts()
    by_size = sorted(fonts, key=lambda f: (ff.read_psf2(f[1])[0]["width"], ff.read_psf2(f[1])[0]["height"], f[0]))
    return [by_size[0], by_size[len(by_size) // 2], by_size[-1]]


class Psf2(ff.WorkDirectory):
    def test_font_without_table_is_written_back_byte_for_byte(self):
        for name, data in sample_fonts():
            with self.subTest(font=name):
                self.write("in.psf", ff.without_table(data))
                self.assertConverted("--config", ff.config("psf2.cfg"), "--in", "in.psf", "--out", "out.psf")
                self.assertEqual(subprocess.run(["cmp", self.path("in.psf"), self.path("out.psf")]).returncode, 0)

    def test_fonts_with_a_table_and_of_512_glyphs_are_written_back_byte_for_byte(self):
        for name, data in (sample_fonts()[1], ff.debian_psf2_fonts(most_glyphs=512)[-1]):
            with self.subTest(font=name):
                self.write("in.psf", data)
                errors = self.assertConverted("--config", ff.config("psf2.cfg"), "--in", "in.psf", "--out",
                                              "out.psf")
                self.assertEqual(errors, "")
                self.assertEqual(self.read("out.psf"), data)

    def test_file_that_is_no_psf2_font_is_refused(self):
        name, data = sample_fonts()[1]
        bad_width = data[:28] + (0).to_bytes(4, "little") + data[32:]
        for content in (b"hello, world", gzip_psf1(), bad_width):
            with self.subTest(content=content[:8]):
                self.write("in.psf", content)
                status, errors = self.convert("--config", ff.config("psf2.cfg"), "--in", "in.psf", "--out", "o")
                self.assertEqual(status, 1)
                self.assertEqual(errors.splitlines(), ['quillet: loading "in.psf": Not a PSF2 font file: it must '
                                                       'begin with 72 B5 4A 86 and a sound header'])


def gzip_psf1():
    return bytes([0x36, 0x04, 0, 16]) + bytes(256 * 16)


class Bdf(ff.WorkDirectory):
    def check_bdf_of_psf2(self, data):
        """Converts the PSF2 font to BDF; bdftopcf must take it, and pcf2bdf must give every
        glyph back, encoded by the first code point of its Unicode mapping (of two glyphs of
        one code point bdftopcf keeps the later)."""
        self.write("in.psf", data)
        self.assertConverted("--config", ff.config("psf2.cfg"), "--in", "in.psf", "--save-config",
                             ff.config("bdf.cfg"), "--out", "out.bdf", "--allow-loss")
        compiled = subprocess.run(["bdftopcf", "-o", self.path("out.pcf"), self.path("out.bdf")],
                                  capture_output=True, text=True)
        self.assertEqual(compiled.returncode, 0, compiled.stderr)
        back = subprocess.run(["pcf2bdf", self.path("out.pcf")], capture_output=True, text=True, check=True)
        font, glyphs = ff.read_bdf(back.stdout)
        header, psf_glyphs = ff.read_psf2(data)
        width, height = header["width"], header["height"]
        # PSF has no baseline: the load puts it under the letter A, so the cell and every
        # glyph reach that far below it.
        descent = height - max(y + 1 for y, row in enumerate(psf_glyphs[65]) if row)
        self.assertEqual(font["FONTBOUNDINGBOX"], [str(width), str(height), "0", str(-descent)])
        self.assertEqual(font["CHARSET_REGISTRY"], ['"ISO10646"'])
        expected = {}
        for rows, code_points in zip(psf_glyphs, ff.read_unicode_table(data)):
            if code_points:
                expected[code_points[0]] = (width, height, 0, -descent, width, rows)
        self.assertEqual(glyphs, expected)

    def test_psf2_fonts_become_bdf_that_bdftopcf_takes_glyph_for_glyph(self):
        for name, data in sample_fonts():
            with self.subTest(font=name):
                self.check_bdf_of_psf2(data)

    def test_characters_of_their_own_widths_offsets_and_format(self):
        """ESC/P download characters (format 2, each of its own width, left space and
        advance) become BDF glyphs with those boxes and advances."""
        rng = random.Random(3)
        glyphs = [(rng.randrange(0, 4), width, rng.randrange(0, 4), ff.random_glyph(rng, width, 24))
                  for width in (1, 7, 12, 29, 31)]
        self.write("in.bin", ff.escp24_definition(65, glyphs))
        self.assertConverted("--config", ff.config("escp24.cfg"), "--in", "in.bin", "--save-config",
                             ff.config("bdf.cfg"), "--out", "out.bdf")
        compiled = subprocess.run(["bdftopcf", "-o", self.path("out.pcf"), self.path("out.bdf")])
        self.assertEqual(compiled.returncode, 0)
        back = subprocess.run(["pcf2bdf", self.path("out.pcf")], capture_output=True, text=True, check=True)
        _, decoded = ff.read_bdf(back.stdout)
        for code, (a0, a1, a2, rows) in enumerate(glyphs, start=65):
            self.assertEqual(decoded[code], (a1, 24, a0, 0, a0 + a1 + a2, rows), "code %d" % code)


    def test_x_fonts_are_loaded_and_saved_glyph_for_glyph(self):
        """Fonts of xfonts-base through pcf2bdf, every glyph kept without a notice: cells,
        glyphs of their own boxes and offsets (the cursor font), ISO 10646 fonts of thousands
        of glyphs whose ENCODINGs are Unicode values.  The saved BDF has the source's header
        and its glyphs in the same order, and through bdftopcf and pcf2bdf it gives them back."""
        for name in ("6x13-ISO8859-1", "10x20-ISO8859-1", "clR8x16", "olgl10", "cursor", "5x7", "6x13", "9x15",
                     "18x18ja", "arabic24"):
            with self.subTest(font=name):
                original = subprocess.run(["pcf2bdf", "/usr/share/fonts/X11/misc/%s.pcf.gz" % name],
                                          capture_output=True, text=True, check=True).stdout
                self.write("in.bdf", original.encode())
                errors = self.assertConverted("--config", ff.config("bdf.cfg"), "--in", "in.bdf", "--out",
                                              "out.bdf")
                self.assertEqual(errors, "")
                saved = self.read("out.bdf")
                _, glyphs = ff.read_bdf_in_order(original)
                self.assertEqual(ff.bdf_header(saved), ff.bdf_header(original.encode()))
                self.assertEqual(ff.read_bdf_in_order(saved.decode())[1], glyphs)
                compiled = subprocess.run(["bdftopcf", "-o", self.path("out.pcf"), self.path("out.bdf")])
                self.assertEqual(compiled.returncode, 0)
                back = subprocess.run(["pcf2bdf", self.path("out.pcf")], capture_output=True, text=True,
                                      check=True).stdout
                self.assertEqual(ff.read_bdf_in_order(back)[1], glyphs)

    def test_file_that_is_no_bdf_font_is_refused(self):
        for content in (b"STARTPROPERTIES 0\n", b"STARTFONT 2.1\nENDFONT\n", b"STARTFONT 2.1\nCHARS 0\n"):
            with self.subTest(content=content):
                self.write("in.bdf", content)
                status, errors = self.convert("--config", ff.config("bdf.cfg"), "--in", "in.bdf", "--out", "o")
                self.assertEqual(status, 1)
                self.assertIn("Not a BDF font file", errors)


if __name__ == "__main__":
    ff.main()
