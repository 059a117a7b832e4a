"""The printer download formats (ESC/P 24-pin, ESC/POS, Epson 9-pin, PCL 5) and the raw
ROM dump: fonts made by the tests or Debian's console fonts, loaded, saved, printed and
read back by readers of the published formats."""

import os
import random

import font_files as ff


class PrinterFormat(ff.WorkDirectory):
    def printed(self, load_config, font, print_config=None):
        """The bytes the print section sends after a load on the screens."""
        keys = "<F7>cf%s\n<F4>fi%s\n1" % (ff.config(load_config), font)
        if print_config:
            keys += "<F7>cf%s\n" % ff.config(print_config)
        status = ff.run_keys(self.work, keys + "<F8>1<Esc><F9>y", "--printer", "printer.out")
        self.assertEqual(status, 0)
        return self.read("printer.out")


class EscP24(PrinterFormat):
    def download(self):
        rng = random.Random(24)
        glyphs = [(rng.randrange(0, 4), width, rng.randrange(0, 4), ff.random_glyph(rng, width, 24))
                  for width in (1, 9, 17, 29, 31, 36, 37)]
        # Two ranges and a single definition, among the other commands of a download.
        data = (b"\x1bx\x01\x1b:\x00\x00\x00" + ff.escp24_definition(33, glyphs[:3]) +
                ff.escp24_definition(100, glyphs[3:6]) + ff.escp24_definition(126, glyphs[6:]) + b"\x1b%\x01")
        codes = [33, 34, 35, 100, 101, 102, 126]
        return data, dict(zip(codes, glyphs))

    def test_download_in_range_form_is_loaded_and_saved_character_by_character(self):
        data, glyphs = self.download()
        self.write("in.bin", data)
        self.assertConverted("--config", ff.config("escp24.cfg"), "--in", "in.bin", "--out", "out.bin")
        saved = self.read("out.bin")
        self.assertEqual(ff.read_escp24(saved), glyphs)
        self.assertTrue(saved.startswith(b"\x1bx\x01\x1b:\x00\x00\x00\x1b&\x00!!"))
        self.assertTrue(saved.endswith(b"\x1b%\x01"))
        self.assertEqual(self.printed("escp24.cfg", "in.bin"), saved)

    def test_console_font_becomes_24_pin_characters(self):
        name, data = ff.debian_psf2_fonts()[0]
        header, psf_glyphs = ff.read_psf2(data)
        self.write("in.psf", data)
        self.assertConverted("--config", ff.config("psf2.cfg"), "--in", "in.psf", "--save-config",
                             ff.config("escp24.cfg"), "--out", "out.bin", "--allow-loss")
        decoded = ff.read_escp24(self.read("out.bin"))
        self.assertEqual(sorted(decoded), list(range(32, 127)))
        width, height = header["width"], header["height"]
        for code, (a0, a1, a2, rows) in decoded.items():
            # Converted to 24 dots high: the glyph's rows, then blank ones.
            self.assertEqual((a0, a1, a2, rows), (0, width, 0, psf_glyphs[code] + (0,) * (24 - height)))

    def test_file_without_definitions_is_refused(self):
        self.write("in.bin", b"\x1b@hello")
        status, errors = self.convert("--config", ff.config("escp24.cfg"), "--in", "in.bin", "--out", "o")
        self.assertEqual(status, 1)
        self.assertIn("Not an ESC/P download file", errors)


class EscPos(PrinterFormat):
    def test_user_defined_characters_in_range_form_are_loaded_saved_and_printed(self):
        rng = random.Random(7)
        first = [(width, ff.random_glyph(rng, width, 24)) for width in (12, 1, 9)]
        second = [(width, ff.random_glyph(rng, width, 24)) for width in (0, 12)]
        self.write("in.bin", b"\x1b@" + ff.escpos_definition(3, 48, first) + b"\x1b%\x01" +
                   ff.escpos_definition(3, 126, second[1:]))
        self.assertConverted("--config", ff.config("escpos.cfg"), "--in", "in.bin", "--out", "out.bin")
        saved = self.read("out.bin")
        expected = {48: (3,) + first[0], 49: (3,) + first[1], 50: (3,) + first[2], 126: (3,) + second[1]}
        self.assertEqual(ff.read_escpos(saved), expected)
        # One definition a character, then the selection.
        self.assertEqual(saved.count(b"\x1b&\x03"), 4)
        self.assertTrue(saved.endswith(b"\x1b%\x01"))
        self.assertEqual(self.printed("escpos.cfg", "in.bin"), saved)


class Epson9Pin(PrinterFormat):
    def test_range_definition_is_loaded_as_its_characters(self):
        rng = random.Random(9)
        columns = {code: bytes(rng.getrandbits(8) for _ in range(11)) for code in range(60, 64)}
        attributes = {60: 0x8B, 61: 0x9A, 62: 0x8B, 63: 0x15}
        data = b"\x1b:\x00\x00\x00\x1b&\x00\x3c\x3e" + b"".join(
            bytes([attributes[c]]) + columns[c] for c in (60, 61, 62))
        data += b"\x1b&\x00\x3f\x3f" + bytes([attributes[63]]) + columns[63] + b"\x1b%\x01\x00"
        self.write("in.bin", data)
        self.assertConverted("--config", ff.config("epson9pin.cfg"), "--in", "in.bin", "--out", "out.bin")
        single = b"\x1b:\x00\x00\x00" + b"".join(
            b"\x1b&\x00" + bytes([c, c, attributes[c]]) + columns[c] for c in range(60, 64)) + b"\x1b%\x01\x00"
        self.assertEqual(self.read("out.bin"), single)


class Pcl(PrinterFormat):
    def test_console_font_becomes_a_soft_font_glyph_for_glyph(self):
        name, data = ff.debian_psf2_fonts()[-1]
        header, psf_glyphs = ff.read_psf2(data)
        self.write("in.psf", ff.without_table(data))
        self.assertConverted("--config", ff.config("psf2.cfg"), "--in", "in.psf", "--save-config",
                             ff.config("pcl.cfg"), "--out", "out.pcl")
        saved = self.read("out.pcl")
        font_id, descriptor, glyphs, selected = ff.read_pcl_soft_font(saved)
        width, height = header["width"], header["height"]
        # PSF has no baseline: the load puts it under the letter A.
        baseline = max(y + 1 for y, row in enumerate(psf_glyphs[65]) if row)
        self.assertEqual((font_id, selected), (1, 1))
        self.assertEqual(descriptor, dict(size=64, format=0, font_type=2, baseline=baseline, cell_width=width,
                                          cell_height=height, orientation=0, spacing=0, symbol_set=341,
                                          pitch=width * 4, height=height * 4, first_code=0, last_code=255,
                                          name=b"Quillet font    "))
        self.assertEqual(sorted(glyphs), list(range(256)))
        for code, glyph in glyphs.items():
            self.assertEqual(glyph, (0, baseline, width, height, width * 4, psf_glyphs[code]), "code %d" % code)
        # The print section sends the same; only code 0, made blank when pcl.cfg is chosen
        # on the screen, differs.
        printed = ff.read_pcl_soft_font(self.printed("psf2.cfg", "in.psf", "pcl.cfg"))
        self.assertEqual(printed[:2], (font_id, descriptor))
        self.assertEqual({c: g for c, g in printed[2].items() if c}, {c: g for c, g in glyphs.items() if c})


class RomFont(PrinterFormat):
    def test_file_of_another_size_is_refused(self):
        # The rows a character come from the file's size, 256 characters of RH bytes.
        for size, loaded in ((4096, True), (2048, True), (3584, True), (4095, False), (4097, False),
                             (100, False)):
            with self.subTest(size=size):
                if os.path.exists(self.path("out.rom")):
                    os.remove(self.path("out.rom"))
                dump = bytes(random.Random(size).getrandbits(8) for _ in range(size))
                self.write("in.rom", dump)
                status, errors = self.convert("--config", ff.config("rom_font.cfg"), "--in", "in.rom", "--out",
                                              "out.rom")
                if loaded:
                    self.assertEqual((status, self.read("out.rom")), (0, dump), errors)
                else:
                    self.assertEqual(status, 1)
                    self.assertIn("Not a dump of 256 characters of RH bytes, the file's size is %d" % size, errors)
                    self.assertFalse(os.path.exists(self.path("out.rom")))


if __name__ == "__main__":
    ff.main()
