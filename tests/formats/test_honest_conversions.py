"""Conversions between the sample configurations keep the font or say why they cannot:
a font's size survives choosing the save configuration, a character the target cannot
hold is refused by its code, and wrong inputs end with status 1, one line and no file."""

import os
import random

import font_files as ff


def random_glyphs(seed, width, height, count=256):
    rng = random.Random(seed)
    return [tuple(ff.random_glyph(rng, width, height)) for _ in range(count)]


class HonestConversions(ff.WorkDirectory):
    def test_size_survives_the_save_configuration(self):
        """A 12 x 24 font through BDF and back to PSF2 keeps its size and every glyph."""
        glyphs = random_glyphs(1, 12, 24)
        self.write("in.psf", ff.psf2_font(glyphs, 12, 24))
        self.assertConverted("--config", ff.config("psf2.cfg"), "--in", "in.psf", "--save-config",
                             ff.config("bdf.cfg"), "--out", "mid.bdf")
        self.assertConverted("--config", ff.config("bdf.cfg"), "--in", "mid.bdf", "--save-config",
                             ff.config("psf2.cfg"), "--out", "out.psf")
        header, saved = ff.read_psf2(self.read("out.psf"))
        self.assertEqual((header["width"], header["height"]), (12, 24))
        self.assertEqual(ff.read_psf2(self.read("in.psf"))[1], saved)

    def test_refusals_name_the_code_and_keep_the_previous_file(self):
        self.write("in.psf", ff.psf2_font(random_glyphs(2, 12, 24), 12, 24))
        self.write("tall.psf", ff.psf2_font(random_glyphs(5, 8, 32), 8, 32))
        self.write("out.psf", b"previous")
        cases = [
            ("psf1.cfg", "The font cell is 12 dots wide: PSF1 glyphs are 8 dots wide at most"),
            ("rom_font.cfg", "The font cell is 12 dots wide: a ROM dump holds glyphs 8 dots wide"),
            ("escp24.cfg", "Codes outside 32 to 126 cannot be downloaded: characters left out: 161"),
        ]
        for config, message in cases:
            with self.subTest(config=config):
                status, errors = self.convert("--config", ff.config("psf2.cfg"), "--in", "in.psf",
                                              "--save-config", ff.config(config), "--out", "out.psf")
                self.assertEqual(status, 1)
                self.assertEqual(errors.splitlines()[-1], 'quillet: saving "out.psf": ' + message)
                self.assertEqual(self.read("out.psf"), b"previous")
                self.assertFalse(os.path.exists(self.path("out.bak")))
        # A character refused by its code: 32 rows where ESC/P has 24.
        status, errors = self.convert("--config", ff.config("psf2.cfg"), "--in", "tall.psf", "--save-config",
                                      ff.config("escp24.cfg"), "--out", "out.psf", "--allow-loss")
        self.assertEqual(status, 1)
        self.assertEqual(errors.splitlines()[-1], 'quillet: saving "out.psf": Code 20 is 32 dots high: '
                         'ESC/P 24-pin characters are 24 dots high')
        self.assertEqual(self.read("out.psf"), b"previous")

    def test_wrong_inputs_end_with_one_line_and_no_file(self):
        os.mkdir(self.path("folder"))
        glyphs = random_glyphs(3, 8, 16)
        cases = [
            ("empty.psf", b"", "psf1.cfg", "quillet: empty.psf is empty"),
            ("folder", None, "psf1.cfg", "quillet: folder is a directory"),
            ("short.psf", ff.psf1_font(glyphs, 16)[:3000], "psf1.cfg",
             'quillet: loading "short.psf": short.psf ended at byte 3000, before the load was done.'),
            ("one.psf", ff.psf1_font(glyphs, 16), "psf2.cfg",
             'quillet: loading "one.psf": Not a PSF2 font file: it must begin with 72 B5 4A 86 and a '
             'sound header'),
            ("text.psf", b"hello, world\n", "psf1.cfg",
             'quillet: loading "text.psf": Not a PSF1 font file: it must begin with 36 04 and a glyph height'),
        ]
        for name, data, config, line in cases:
            with self.subTest(name=name):
                if data is not None:
                    self.write(name, data)
                status, errors = self.convert("--config", ff.config(config), "--in", name, "--answer", "",
                                              "--out", "out.psf")
                self.assertEqual((status, errors.splitlines()[-1:]), (1, [line]))
                self.assertFalse(os.path.exists(self.path("out.psf")))

    def test_codes_a_download_cannot_hold_fail_unless_allowed(self):
        self.write("in.psf", ff.psf1_font(random_glyphs(4, 8, 8), 8))
        status, errors = self.convert("--config", ff.config("psf1.cfg"), "--in", "in.psf", "--save-config",
                                      ff.config("epson9pin.cfg"), "--out", "out.bin")
        self.assertEqual(status, 1)
        self.assertIn("Codes outside 32 to 126 cannot be downloaded: characters left out: 161", errors)
        self.assertFalse(os.path.exists(self.path("out.bin")))
        self.assertConverted("--config", ff.config("psf1.cfg"), "--in", "in.psf", "--save-config",
                             ff.config("epson9pin.cfg"), "--out", "out.bin", "--allow-loss")
        self.assertTrue(os.path.exists(self.path("out.bin")))


    def test_the_screens_keep_the_size_when_another_configuration_saves(self):
        """F4 loads a 12 x 24 font, CF on the save screen chooses the other format, F6
        saves it: 12 x 24 with the same glyphs, from BDF to PSF2 and back."""
        glyphs = random_glyphs(6, 12, 24)
        self.write("in.psf", ff.psf2_font(glyphs, 12, 24))
        self.assertConverted("--config", ff.config("psf2.cfg"), "--in", "in.psf", "--save-config",
                             ff.config("bdf.cfg"), "--out", "in.bdf")
        _, psf_glyphs = ff.read_psf2(self.read("in.psf"))
        for load, save, output in (("bdf.cfg", "psf2.cfg", "out.psf"), ("psf2.cfg", "bdf.cfg", "out.bdf")):
            with self.subTest(load=load, save=save):
                source = "in.bdf" if load == "bdf.cfg" else "in.psf"
                keys = "<F7>cf%s\n<F4>fi%s\n1<F6>cf%s\nfo%s\n1<Esc><F9>y" % (
                    ff.config(load), source, ff.config(save), output)
                self.assertEqual(ff.run_keys(self.work, keys), 0)
                if output.endswith(".psf"):
                    header, saved = ff.read_psf2(self.read(output))
                    self.assertEqual((header["width"], header["height"]), (12, 24))
                    self.assertEqual(saved, psf_glyphs)
                else:
                    font, saved = ff.read_bdf(self.read(output).decode())
                    self.assertEqual(font["FONTBOUNDINGBOX"][:2], ["12", "24"])
                    self.assertEqual([saved[code][5] for code in range(256)], psf_glyphs)

    def test_a_conversion_without_memory_stops_the_save(self):
        """ESC/P characters (format 2) saved as PSF2 need a conversion; without the memory
        for it the save stops with the code instead of writing the unconverted bytes."""
        self.write("in.psf", ff.psf2_font(random_glyphs(7, 12, 24), 12, 24))
        self.assertConverted("--config", ff.config("psf2.cfg"), "--in", "in.psf", "--save-config",
                             ff.config("escp24.cfg"), "--out", "in.esc", "--allow-loss")
        status, errors = self.convert("--config", ff.config("escp24.cfg"), "--in", "in.esc", "--save-config",
                                      ff.config("psf2.cfg"), "--out", "out.psf", "--memory", "65536")
        self.assertEqual(status, 1)
        self.assertEqual(errors.splitlines()[-1], 'quillet: saving "out.psf": Not enough memory to convert code 20')
        self.assertFalse(os.path.exists(self.path("out.psf")))

    def test_code_0_survives_a_save_configuration_after_a_load_that_ends_on_page_1(self):
        glyphs = random_glyphs(8, 8, 16, 512)
        data = ff.psf1_font(glyphs, 16, mode=1)
        self.write("in.psf", data)
        with open(ff.config("psf1.cfg")) as f:
            script = f.read()
        assert "L8; A:GP=0;" in script
        self.write("page1.cfg", script.replace("L8; A:GP=0;", "L8; A:GP=1;").encode())
        self.assertConverted("--config", self.path("page1.cfg"), "--in", "in.psf", "--save-config",
                             ff.config("psf1.cfg"), "--out", "out.psf")
        self.assertEqual(self.read("out.psf"), data)
        # The same load saved by its own configuration.
        self.assertConverted("--config", self.path("page1.cfg"), "--in", "in.psf", "--out", "own.psf")
        self.assertEqual(self.read("own.psf"), data)

if __name__ == "__main__":
    ff.main()
