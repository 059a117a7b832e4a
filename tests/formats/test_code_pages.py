"""--codepage: a Unicode console font made a font of a code page's 256 codes, a font without
mappings given the page's characters, and preview --text drawing UTF-8 with the glyphs that
map to each character.  The expected glyphs come from the font files' own Unicode tables
and Python's codecs."""

import gzip
import random

import font_files as ff

PAPER, INK, MISSING = 0xFFFFFF, 0x000000, 0xE00000


def console_font(name):
    return gzip.open("/usr/share/consolefonts/%s.psf.gz" % name).read()


def page_characters(codec):
    """Each code's character in the codec, or None where it has none or a control one."""
    characters = []
    for code in range(256):
        try:
            character = ord(bytes([code]).decode(codec))
        except UnicodeDecodeError:
            character = None
        characters.append(None if character is None or character < 0x20 or 0x7F <= character < 0xA0
                          else character)
    return characters


def glyph_for_each_code(data, codec):
    """For each code of the page, the index of the glyph it takes from the font (its own
    glyph when that maps to the character, else the first that does), or None."""
    table = ff.read_unicode_table(data)
    first = {}
    for index, entry in enumerate(table):
        for character in entry:
            first.setdefault(character, index)
    return [None if character is None else code if code < len(table) and character in table[code]
            else first.get(character) for code, character in enumerate(page_characters(codec))]


class CodePages(ff.WorkDirectory):
    def test_a_cp437_receipt_font_from_a_unicode_console_font(self):
        """Uni2-Terminus24x12 (512 glyphs with their table) through CP437: an ESC/POS
        download of codes 32 to 126, and a PSF2 font of the page's 256 codes with the
        glyphs' mappings; the five CP437 characters the font lacks are named."""
        data = console_font("Uni2-Terminus24x12")
        _, glyphs = ff.read_psf2(data)
        table = ff.read_unicode_table(data)
        chosen = glyph_for_each_code(data, "cp437")
        self.write("in.psf", data)
        lacking = ["code 0x%02X (U+%04X) has no glyph" % (code, ord(bytes([code]).decode("cp437")))
                   for code, index in enumerate(chosen) if index is None and page_characters("cp437")[code]]
        self.assertEqual(len(lacking), 5)

        status, errors = self.convert("--codepage", "CP437", "--config", ff.config("psf2.cfg"), "--in", "in.psf",
                                      "--save-config", ff.config("escpos.cfg"), "--out", "f.bin")
        self.assertEqual(status, 1)
        self.assertEqual(errors.splitlines(), lacking + ["quillet: code page CP437: 5 codes have no glyph in "
                                                         "the font."])

        errors = self.assertConverted("--codepage", "CP437", "--config", ff.config("psf2.cfg"), "--in", "in.psf",
                                      "--save-config", ff.config("escpos.cfg"), "--out", "f.bin", "--allow-loss")
        self.assertEqual(errors.splitlines()[:6], lacking + ["quillet: 5 codes have no glyph in the font."])
        download = ff.read_escpos(self.read("f.bin"))
        self.assertEqual(sorted(download), list(range(32, 127)))
        for code, (y, x, rows) in download.items():
            self.assertEqual((y, x, rows), (3, 12, glyphs[chosen[code]]), code)

        self.assertConverted("--codepage", "CP437", "--config", ff.config("psf2.cfg"), "--in", "in.psf",
                             "--save-config", ff.config("psf2.cfg"), "--out", "f.psf", "--allow-loss")
        saved = self.read("f.psf")
        header, saved_glyphs = ff.read_psf2(saved)
        self.assertEqual((header["count"], header["width"], header["height"]), (256, 12, 24))
        saved_table = ff.read_unicode_table(saved)
        blank = (0,) * 24
        for code, index in enumerate(chosen):
            with self.subTest(code=code):
                self.assertEqual(saved_glyphs[code], blank if index is None else glyphs[index])
                self.assertEqual(saved_table[code], [] if index is None else table[index])

    def test_the_load_screen_converts_a_whole_font_by_the_main_option(self):
        data = console_font("Uni2-Terminus24x12")
        _, glyphs = ff.read_psf2(data)
        chosen = glyph_for_each_code(data, "cp850")
        self.write("in.psf", data)
        # The notice of the codes without a glyph waits for Return; the second CF prepares
        # psf2.cfg anew, so that its glyph count is the converted font's.
        keys = "<F7>cf%s\n<F4>fiin.psf\n1\n<F7>cf%s\n<F6>foout.psf\n1<Esc><F9>y" % (
            ff.config("psf2.cfg"), ff.config("psf2.cfg"))
        self.assertEqual(ff.run_keys(self.work, keys, "--codepage", "CP850"), 0)
        header, saved = ff.read_psf2(self.read("out.psf"))
        self.assertEqual(header["count"], 256)
        for code in (0x41, 0x9B, 0xB3, 0xD5, 0xFE):
            self.assertEqual(saved[code], glyphs[chosen[code]], code)

    def test_a_font_without_mappings_takes_the_pages_characters(self):
        """A PSF2 font without a table loaded with KOI8-R: saved with the page's characters
        as its table, and previewed from UTF-8 by them."""
        rng = random.Random(7)
        glyphs = [ff.random_glyph(rng, 8, 8) for _ in range(256)]
        self.write("in.psf", ff.psf2_font(glyphs, 8, 8))
        self.assertConverted("--codepage", "KOI8-R", "--config", ff.config("psf2.cfg"), "--in", "in.psf",
                             "--out", "out.psf")
        characters = page_characters("koi8_r")
        self.assertEqual(ff.read_unicode_table(self.read("out.psf")),
                         [[] if character is None else [character] for character in characters])
        self.assertEqual(ff.read_psf2(self.read("out.psf"))[1], glyphs)

        text = "Привет"
        status, errors = ff.run_quillet(["preview", "--codepage", "KOI8-R", "--config", ff.config("psf2.cfg"),
                                         "--in", "in.psf", "--text", text, "--out", "out.png"], self.work)
        self.assertEqual(status, 0, errors)
        codes = text.encode("koi8_r")
        expected = [tuple(INK if glyphs[code][y] >> (7 - x) & 1 else PAPER for code in codes for x in range(8))
                    for y in range(8)]
        self.assertEqual(ff.read_png(self.read("out.png")), (len(codes) * 8, 8, expected))

    def test_preview_draws_utf8_by_the_mappings_and_bytes_without_them(self):
        """With the table, each character is the glyph that maps to it, on either page of
        the font, and one no glyph maps to is the outline of the cell; without the table,
        each byte of the UTF-8 is a code, as before."""
        data = console_font("Uni2-Fixed16")  # a PSF1 font of 512 glyphs
        _, glyphs = ff.read_psf(data)
        first = {}
        for index, entry in enumerate(ff.read_unicode_table(data)):
            for character in entry:
                first.setdefault(character, index)
        text = "Grüße, Ελλάδα\u4e2d"
        mapped = [first.get(ord(character)) for character in text]
        self.assertIsNone(mapped[-1])
        self.assertTrue(any(index >= 256 for index in mapped[:-1]))
        cases = [("with its table", data, mapped),
                 ("without its table", ff.without_table(data), list(text.encode("utf-8")))]
        for what, font, indices in cases:
            with self.subTest(what):
                self.write("in.psf", font)
                status, errors = ff.run_quillet(["preview", "--config", ff.config("psf1.cfg"), "--in", "in.psf",
                                                 "--text", text, "--out", "out.png"], self.work)
                self.assertEqual(status, 0, errors)
                expected = []
                for y in range(16):
                    row = []
                    for index in indices:
                        for x in range(8):
                            if index is None:
                                row.append(MISSING if y in (0, 15) or x in (0, 7) else PAPER)
                            else:
                                row.append(INK if glyphs[index][y] >> (7 - x) & 1 else PAPER)
                    expected.append(tuple(row))
                self.assertEqual(ff.read_png(self.read("out.png")), (len(indices) * 8, 16, expected))

    def test_names_iconv_does_not_know_are_bad_usage(self):
        for command, more in (("convert", []), ("preview", ["--text", "A"])):
            with self.subTest(command=command):
                status, errors = ff.run_quillet([command, "--config", "c", "--in", "x", "--out", "o", "--codepage",
                                                 "NO-SUCH-PAGE"] + more, self.work)
                self.assertEqual((status, errors), (2, 'quillet %s: --codepage: iconv knows no code page '
                                                       '"NO-SUCH-PAGE" (see quillet %s --help)\n' % (command, command)))


if __name__ == "__main__":
    ff.main()
