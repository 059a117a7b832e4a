"""What bdf.cfg keeps of a BDF font it loads, the standard properties it writes for a font
that brought none (a console font), and what bdf2psf, FontForge, bdftopcf and pcf2bdf make
of such a BDF."""

import collections
import glob
import gzip
import json
import random
import shutil
import subprocess
import unittest

import font_files as ff

# A header with comments (one of them ended by CR LF), blanks and a tab kept inside lines,
# properties that Quillet knows nothing of, and a box whose baseline lies 3 rows up.
HEADER = (b"COMMENT Hand-written for the test\n"
          b"COMMENT  two blanks, \"quotes\" and a tab\there  \n"
          b"FONT -Test-Odd-Bold-I-Normal-Sans-10-100-75-75-P-55-ISO8859-1\n"
          b"SIZE 10 75 75\n"
          b"FONTBOUNDINGBOX 9 12 -1 -3\n"
          b"COMMENT a line ended by CR LF\r\n"
          b"STARTPROPERTIES 5\n"
          b"FOUNDRY \"Test\"\n"
          b"FONT_ASCENT 9\n"
          b"FONT_DESCENT 3\n"
          b"COPYRIGHT \"Public domain\"\n"
          b"X_CUSTOM_PROPERTY 42\n"
          b"ENDPROPERTIES\n")
# Widths of their own (a y component in both lines of B), a glyph without SWIDTH, one
# encoded above 255 (on page 1) and one without an encoding (kept after the highest code).
GLYPHS = (b"STARTCHAR A\nENCODING 65\nSWIDTH 611 0\nDWIDTH 6 0\nBBX 5 3 0 0\nBITMAP\n20\n50\nF8\nENDCHAR\n"
          b"STARTCHAR odd\nENCODING 66\nSWIDTH 1234 -56\nDWIDTH 11 -2\nBBX 9 2 -1 -3\nBITMAP\nFF80\n8080\n"
          b"ENDCHAR\n"
          b"STARTCHAR big\nENCODING 300\nSWIDTH 500 0\nDWIDTH 6 0\nBBX 1 1 0 0\nBITMAP\n80\nENDCHAR\n"
          b"STARTCHAR none\nENCODING -1\nSWIDTH 500 0\nDWIDTH 6 0\nBBX 1 1 0 0\nBITMAP\n80\nENDCHAR\n"
          b"STARTCHAR noswidth\nENCODING 67\nDWIDTH 5 0\nBBX 1 1 0 0\nBITMAP\n80\nENDCHAR\n")
HAND_WRITTEN = b"STARTFONT 2.1\n" + HEADER + b"CHARS 5\n" + GLYPHS + b"ENDFONT\n"
KEPT_WIDTHS = {65: [b"SWIDTH 611 0", b"DWIDTH 6 0"], 66: [b"SWIDTH 1234 -56", b"DWIDTH 11 -2"]}


def width_lines(data):
    """{encoding: [its SWIDTH line, its DWIDTH line]} of a BDF file, as bytes."""
    widths = {}
    encoding = None
    for line in data.split(b"\n"):
        if line.startswith(b"ENCODING "):
            encoding = int(line.split()[1])
            widths[encoding] = []
        elif line.startswith((b"SWIDTH ", b"DWIDTH ")):
            widths[encoding].append(line)
    return widths


class KeptHeader(ff.WorkDirectory):
    def test_header_and_widths_are_written_back_byte_for_byte(self):
        self.write("in.bdf", HAND_WRITTEN)
        errors = self.assertConverted("--config", ff.config("bdf.cfg"), "--in", "in.bdf", "--out", "out.bdf")
        self.assertEqual(errors, "")
        saved = self.read("out.bdf")
        self.assertTrue(saved.startswith(b"STARTFONT 2.1\n"))
        self.assertEqual(ff.bdf_header(saved), HEADER)
        self.assertIn(b"\nCHARS 5\n", saved)
        # The glyph without SWIDTH gets the one of its DWIDTH at the size FH (12).
        self.assertEqual(width_lines(saved), {**KEPT_WIDTHS, 67: [b"SWIDTH 417 0", b"DWIDTH 5 0"],
                                              300: [b"SWIDTH 500 0", b"DWIDTH 6 0"],
                                              -1: [b"SWIDTH 500 0", b"DWIDTH 6 0"]})
        _, glyphs = ff.read_bdf(HAND_WRITTEN.decode())
        _, saved_glyphs = ff.read_bdf_in_order(saved.decode())
        self.assertEqual(saved_glyphs, [(code,) + glyphs[code] for code in (65, 66, 67, 300, -1)])

    def test_a_new_end_point_or_font_cell_replaces_what_it_changes(self):
        """EP typed on F3 rewrites that glyph's widths alone (SWIDTH scaled by 7 / 6); a new
        FW typed on F5 drops the kept header, and the save writes its own."""
        self.write("in.bdf", HAND_WRITTEN)
        keys = ("<F7>cfbdf.cfg\n<F4>fiin.bdf\n1<F3>cc41sep7\n<F6>foedited.bdf\n1"
                "<F5>fw10\n<F6>focell.bdf\n1<Esc><F9>y\n")
        self.assertEqual(ff.run_keys(self.work, keys), 0)
        edited = self.read("edited.bdf")
        self.assertEqual(ff.bdf_header(edited), HEADER)
        self.assertEqual(width_lines(edited)[65], [b"SWIDTH 712 0", b"DWIDTH 7 0"])
        self.assertEqual(width_lines(edited)[66], KEPT_WIDTHS[66])
        cell = self.read("cell.bdf").decode()
        font, _ = ff.read_bdf(cell)
        self.assertEqual(font["FONT"], ["-Quillet-Font-Medium-R-Normal--12-120-72-72-P-70-FontSpecific-0"])
        self.assertEqual(font["FONTBOUNDINGBOX"], ["10", "12", "0", "-3"])
        self.assertEqual(width_lines(cell.encode())[66], [b"SWIDTH 917 0", b"DWIDTH 11 0"])

    def test_a_kept_header_of_codes_keeps_the_codes(self):
        """A console font with its table, then the header of a BDF font of codes (load item
        2): the save writes that header and the codes, and says the mapping is left out."""
        self.write("in.psf", gzip.open("/usr/share/consolefonts/Lat15-Fixed16.psf.gz").read())
        header = (b"FONT -Test-Codes-Medium-R-Normal--16-160-75-75-C-80-ISO8859-1\nSIZE 16 75 75\n"
                  b"FONTBOUNDINGBOX 8 16 0 -2\nSTARTPROPERTIES 2\nFONT_ASCENT 14\nFONT_DESCENT 2\nENDPROPERTIES\n")
        self.write("codes.bdf", b"STARTFONT 2.1\n" + header + b"CHARS 0\nENDFONT\n")
        keys = "<F7>cfpsf1.cfg\n<F4>fiin.psf\n1<F7>cfbdf.cfg\n<F4>ficodes.bdf\n2<F6>foout.bdf\n1\n<Esc><F9>y"
        self.assertEqual(ff.run_keys(self.work, keys, "--snapshot-dir", "screens"), 0)
        shown = "".join(open(path).read() for path in glob.glob(self.path("screens/*.txt")))
        self.assertIn("The Unicode mapping of the codes is not written: the kept header's CHARSET_REG", shown)
        saved = self.read("out.bdf")
        self.assertEqual(ff.bdf_header(saved), header)
        self.assertEqual([glyph[0] for glyph in ff.read_bdf_in_order(saved.decode())[1]], list(range(256)))


# A console font as bdf.cfg is given it: with its Unicode table the BDF's ENCODINGs are the
# first code point of each glyph (-1 for none) under CHARSET_REGISTRY ISO10646; without one
# they are the glyphs' codes, FontSpecific.
ConsoleFont = collections.namedtuple("ConsoleFont", "name header glyphs data configuration ascent encodings charset")


def printable(code_point):
    """What bdf2psf places: it passes over control characters."""
    return 0x20 <= code_point <= 0x7E or code_point >= 0xA0


class ConsoleFontBdf(ff.WorkDirectory):
    """Debian console fonts, with and without their Unicode tables, converted to BDF with
    bdf.cfg."""

    def fonts(self):
        """A PSF1 font 8 dots wide and a PSF2 font 12 dots wide, each as it is and without its
        table."""
        psf1 = "Lat15-Fixed16.psf.gz"
        psf2 = next(f for f in ff.debian_psf2_fonts() if ff.read_psf2(f[1])[0]["width"] == 12)
        chosen = []
        for name, data, configuration in (
                (psf1, gzip.open("/usr/share/consolefonts/" + psf1).read(), "psf1.cfg"),
                psf2 + ("psf2.cfg",)):
            header, glyphs = ff.read_psf(data)
            # PSF has no baseline: the load puts it under the letter A.
            ascent = max(y + 1 for y, row in enumerate(glyphs[65]) if row)
            firsts = [points[0] if points else -1 for points in ff.read_unicode_table(data)]
            chosen.append(ConsoleFont(name, header, glyphs, data, ff.config(configuration), ascent, firsts,
                                      ("ISO10646", "1")))
            chosen.append(ConsoleFont(name + " without its table", header, glyphs, ff.without_table(data),
                                      ff.config(configuration), ascent, list(range(len(glyphs))),
                                      ("FontSpecific", "0")))
        return chosen

    def convert_font(self, font):
        self.write("in.psf", font.data)
        self.assertConverted("--config", font.configuration, "--in", "in.psf", "--save-config",
                             ff.config("bdf.cfg"), "--out", "out.bdf", "--allow-loss")
        return self.read("out.bdf").decode()

    def test_console_fonts_get_the_standard_properties(self):
        for font in self.fonts():
            with self.subTest(font=font.name):
                width, height, ascent = font.header["width"], font.header["height"], font.ascent
                text = self.convert_font(font)
                lines, _ = ff.read_bdf(text)
                properties, count = ff.bdf_properties(text)
                self.assertEqual(count, len(properties))
                self.assertEqual(properties, {
                    "FOUNDRY": "Quillet", "FAMILY_NAME": "Font", "WEIGHT_NAME": "Medium", "SLANT": "R",
                    "SETWIDTH_NAME": "Normal", "ADD_STYLE_NAME": "", "PIXEL_SIZE": height,
                    "POINT_SIZE": 10 * height, "RESOLUTION_X": 72, "RESOLUTION_Y": 72, "SPACING": "C",
                    "AVERAGE_WIDTH": 10 * width, "CHARSET_REGISTRY": font.charset[0],
                    "CHARSET_ENCODING": font.charset[1], "FONT_ASCENT": ascent, "FONT_DESCENT": height - ascent})
                # The XLFD name: its fields are the properties of the same names.
                fields = lines["FONT"][0].split("-")
                names = ["FOUNDRY", "FAMILY_NAME", "WEIGHT_NAME", "SLANT", "SETWIDTH_NAME", "ADD_STYLE_NAME",
                         "PIXEL_SIZE", "POINT_SIZE", "RESOLUTION_X", "RESOLUTION_Y", "SPACING", "AVERAGE_WIDTH",
                         "CHARSET_REGISTRY", "CHARSET_ENCODING"]
                self.assertEqual(fields[0], "")
                self.assertEqual(fields[1:], [str(properties[n]) for n in names])
                self.assertEqual(lines["SIZE"], [str(height), "72", "72"])
                self.assertEqual(lines["FONTBOUNDINGBOX"], [str(width), str(height), "0", str(ascent - height)])
                self.assertEqual(lines["CHARS"], [str(len(font.glyphs))])
                self.assertEqual([glyph[0] for glyph in ff.read_bdf_in_order(text)[1]], font.encodings)

    def test_proportional_characters_are_spaced_p_with_their_mean_advance(self):
        rng = random.Random(5)
        glyphs = [(rng.randrange(0, 4), width, rng.randrange(0, 4), ff.random_glyph(rng, width, 24))
                  for width in (1, 7, 12, 29)]
        self.write("in.bin", ff.escp24_definition(65, glyphs))
        self.assertConverted("--config", ff.config("escp24.cfg"), "--in", "in.bin", "--save-config",
                             ff.config("bdf.cfg"), "--out", "out.bdf")
        properties, _ = ff.bdf_properties(self.read("out.bdf").decode())
        advances = [a0 + a1 + a2 for a0, a1, a2, _ in glyphs]
        self.assertEqual(properties["SPACING"], "P")
        self.assertEqual(properties["AVERAGE_WIDTH"], round(10 * sum(advances) / len(advances)))

    def test_bdftopcf_and_pcf2bdf_give_every_glyph_back(self):
        """By its ENCODING; bdftopcf leaves out a glyph of ENCODING -1."""
        for font in self.fonts():
            with self.subTest(font=font.name):
                self.convert_font(font)
                compiled = subprocess.run(["bdftopcf", "-o", self.path("out.pcf"), self.path("out.bdf")],
                                          capture_output=True, text=True)
                self.assertEqual(compiled.returncode, 0, compiled.stderr)
                back = subprocess.run(["pcf2bdf", self.path("out.pcf")], capture_output=True, text=True,
                                      check=True)
                lines, glyphs = ff.read_bdf(back.stdout)
                width, height = font.header["width"], font.header["height"]
                self.assertEqual(lines["FONT_DESCENT"], [str(height - font.ascent)])
                self.assertEqual(glyphs, {code: (width, height, 0, font.ascent - height, width, rows)
                                          for code, rows in zip(font.encodings, font.glyphs) if code >= 0})

    @unittest.skipUnless(shutil.which("bdf2psf"), "bdf2psf (package bdf2psf) is not installed")
    def test_bdf2psf_builds_a_console_font_of_the_same_glyphs(self):
        """bdf2psf reads ENCODING as a Unicode value and places the values a symbol set asks
        for: here the ENCODING of every glyph, its first code point or, without a table, its
        code.  The PSF's table leads from each to a glyph equal to the font's own."""
        for font in self.fonts():
            with self.subTest(font=font.name):
                wanted = {}
                for code_point, rows in zip(font.encodings, font.glyphs):
                    if code_point >= 0 and printable(code_point):
                        wanted.setdefault(code_point, rows)
                with open(self.path("font.set"), "w") as f:
                    f.writelines("U+%04X\n" % code_point for code_point in wanted)
                self.convert_font(font)
                built = subprocess.run(["bdf2psf", "--fb", self.path("out.bdf"), "", self.path("font.set"),
                                        str(len(font.glyphs)), self.path("out.psf")], capture_output=True, text=True)
                self.assertEqual(built.returncode, 0, built.stderr)
                self.assertNotIn("WARNING", built.stderr)
                rebuilt = self.read("out.psf")
                rebuilt_header, rebuilt_glyphs = ff.read_psf(rebuilt)
                self.assertEqual((rebuilt_header["width"], rebuilt_header["height"]),
                                 (font.header["width"], font.header["height"]))
                placed = {}
                for position, code_points in enumerate(ff.read_unicode_table(rebuilt)):
                    for code_point in code_points:
                        placed[code_point] = rebuilt_glyphs[position]
                self.assertEqual(placed, wanted)

    @unittest.skipUnless(shutil.which("fontforge"), "FontForge (package fontforge-nox) is not installed")
    def test_fontforge_opens_it_with_every_glyph_encoded(self):
        """In Unicode when the font has a table, in a custom encoding of its codes when not."""
        script = ("import fontforge, json, sys\n"
                  "f = fontforge.open(sys.argv[1])\n"
                  "print(json.dumps([f.encoding, list(f.bitmapSizes),"
                  " [[g.glyphname, g.encoding] for g in f.glyphs('encoding')]]))\n")
        for font in self.fonts():
            with self.subTest(font=font.name):
                self.convert_font(font)
                opened = subprocess.run(["fontforge", "-lang=py", "-c", script, self.path("out.bdf")],
                                        capture_output=True, text=True)
                self.assertEqual(opened.returncode, 0, opened.stderr)
                encoding, sizes, glyphs = json.loads(opened.stdout.splitlines()[-1])
                self.assertEqual(encoding, "UnicodeBmp" if font.charset[0] == "ISO10646" else "Custom")
                self.assertEqual(sizes, [font.header["height"]])
                self.assertEqual(glyphs, sorted([["C%02X" % code, code_point]
                                                 for code, code_point in enumerate(font.encodings)],
                                                key=lambda glyph: glyph[1]))


if __name__ == "__main__":
    ff.main()
