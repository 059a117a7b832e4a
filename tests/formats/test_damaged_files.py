"""Every configuration of configs/ that loads, run over damaged and random files: each
run ends by itself, done (whatever loaded is saved again) or with its failure line."""

import random

import font_files as ff

LOADING = ("psf1.cfg", "psf2.cfg", "rom_font.cfg", "epson9pin.cfg", "escp24.cfg", "escpos.cfg", "bdf.cfg")


def damaged(rng, sound):
    """The sound file with bytes changed, cut short, or random bytes of its length."""
    data = bytearray(sound)
    kind = rng.randrange(3)
    if kind == 0:
        for _ in range(rng.randrange(1, 8)):
            data[rng.randrange(len(data))] = rng.getrandbits(8)
    elif kind == 1:
        del data[rng.randrange(1, len(data)):]
    else:
        data = bytearray(rng.getrandbits(8) for _ in range(rng.randrange(1, 600)))
    return bytes(data)


def sound_files():
    rng = random.Random(1)
    name, psf2 = ff.debian_psf2_fonts()[0]
    glyphs = [(1, 12, 2, ff.random_glyph(rng, 12, 24)), (0, 5, 0, ff.random_glyph(rng, 5, 24))]
    return {
        "psf1.cfg": bytes([0x36, 0x04, 0, 8]) + bytes(rng.getrandbits(8) for _ in range(2048)),
        "psf2.cfg": psf2,
        "rom_font.cfg": bytes(rng.getrandbits(8) for _ in range(4096)),
        "epson9pin.cfg": b"\x1b:\x00\x00\x00\x1b&\x00AB" + bytes(rng.getrandbits(8) for _ in range(24)),
        "escp24.cfg": ff.escp24_definition(65, glyphs),
        "escpos.cfg": ff.escpos_definition(3, 65, [(g[1], g[3]) for g in glyphs]),
        "bdf.cfg": ("STARTFONT 2.1\nFONTBOUNDINGBOX 8 8 0 -2\nCHARS 1\nSTARTCHAR a\nENCODING 65\n"
                    "DWIDTH 8 0\nBBX 8 8 0 -2\nBITMAP\nFF\n81\n81\n81\n81\n81\n81\nFF\nENDCHAR\nENDFONT\n").encode(),
    }


class DamagedFiles(ff.WorkDirectory):
    def test_every_load_ends_and_what_it_loaded_saves(self):
        rng = random.Random(15)
        for config, sound in sound_files().items():
            for trial in range(12):
                data = damaged(rng, sound)
                with self.subTest(config=config, trial=trial):
                    self.write("in.bin", data)
                    status, errors = self.convert("--config", ff.config(config), "--in", "in.bin", "--out",
                                                  "out.bin", "--allow-loss", "--memory", "400000")
                    self.assertIn(status, (0, 1), errors)
                    if status == 1:
                        self.assertTrue(errors.splitlines()[-1].startswith("quillet: "), errors)


if __name__ == "__main__":
    ff.main()
