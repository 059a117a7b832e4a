"""Every loading configuration to every saving one, at the common glyph sizes: a
conversion keeps every dot of every character, or it is refused with one line and leaves
no file behind.  Sources are written and results read by font_files.py, from the formats'
published layouts."""

import concurrent.futures
import os
import random
import re

import font_files as ff

SIZES = ((8, 8), (8, 14), (8, 16), (9, 15), (12, 24), (16, 32))
ALL_CODES = range(256)
PRINTABLE = range(32, 127)
PREVIOUS = b"the output file of an earlier run\n"


def dots(rows, width, left=0, top=0):
    """The set dots of a glyph as (x, y) in its cell, (left, top) being where its box starts."""
    return frozenset((left + x, top + y) for y, row in enumerate(rows) for x in range(width)
                     if row >> (width - 1 - x) & 1)


def widened(rows, width, wide):
    return tuple(row << (wide - width) for row in rows)


# Each source: (configuration, the codes it holds, its cell for glyphs of width x height
# or None if it cannot hold them, and how it is written from {code: rows}).
SOURCES = (
    ("psf1.cfg", ALL_CODES, lambda w, h: (8, h) if w == 8 else None,
     lambda g, w, h: ff.psf1_font([g[c] for c in ALL_CODES], h)),
    ("psf2.cfg", ALL_CODES, lambda w, h: (w, h),
     lambda g, w, h: ff.psf2_font([g[c] for c in ALL_CODES], w, h)),
    ("bdf.cfg", ALL_CODES, lambda w, h: (w, h),
     lambda g, w, h: ff.bdf_font(g, w, h, descent=h // 4)),
    ("epson9pin.cfg", PRINTABLE, lambda w, h: (11, 8) if w <= 11 and h <= 8 else None,
     lambda g, w, h: ff.epson9pin_download(32, [widened(g[c], w, 11) for c in PRINTABLE])),
    ("escp24.cfg", PRINTABLE, lambda w, h: (w, 24) if h <= 24 else None,
     lambda g, w, h: ff.escp24_definition(32, [(0, w, 0, g[c]) for c in PRINTABLE])),
    # ESC/POS columns are y bytes, 1 to 3 of them.
    ("escpos.cfg", PRINTABLE, lambda w, h: (w, (h + 7) // 8 * 8) if h <= 24 else None,
     lambda g, w, h: ff.escpos_definition((h + 7) // 8, 32, [(w, g[c]) for c in PRINTABLE])),
    ("rom_font.cfg", ALL_CODES, lambda w, h: (8, h) if w == 8 else None,
     lambda g, w, h: b"".join(bytes(g[c]) for c in ALL_CODES)),
)


def psf2_glyphs(data):
    header, glyphs = ff.read_psf2(data)
    return (header["width"], header["height"]), {c: dots(rows, header["width"]) for c, rows in enumerate(glyphs)}


def bdf_glyphs(data):
    """The largest glyph box, and the glyphs' dots in the font's bounding box."""
    font, glyphs = ff.read_bdf(data.decode("ascii"))
    cell_width, cell_height, cell_left, cell_bottom = (int(v) for v in font["FONTBOUNDINGBOX"])
    top = cell_bottom + cell_height
    boxes = [glyph[:2] for glyph in glyphs.values()] or [(0, 0)]
    return (max(w for w, h in boxes), max(h for w, h in boxes)), \
        {code: dots(rows, width, left - cell_left, top - (bottom + height))
         for code, (width, height, left, bottom, _, rows) in glyphs.items()}


# (glyph size, {code: dots}) of a saved file, by the configuration that saved it.  The
# size is (width, height), None where the format fixes it: there blank dots may pad a glyph.
DECODERS = {
    "psf1.cfg": lambda data: ((None, data[3]), {c: dots(rows, 8) for c, rows in enumerate(ff.psf1_mode_and_glyphs(data)[1])}),
    "psf2.cfg": psf2_glyphs,
    "bdf.cfg": bdf_glyphs,
    "epson9pin.cfg": lambda data: ((None, None), {c: dots(rows, 11) for c, (_, rows) in
                                                  ff.read_epson9pin(data).items()}),
    "escp24.cfg": lambda data: ((None, None), {c: dots(rows, a1, left=a0) for c, (a0, a1, _, rows) in
                                               ff.read_escp24(data).items()}),
    "escpos.cfg": lambda data: ((None, None), {c: dots(rows, x) for c, (_, x, rows) in ff.read_escpos(data).items()}),
    "rom_font.cfg": lambda data: ((None, None), {c: dots(rows, 8) for c, rows in enumerate(ff.read_rom(data))}),
}


def differences(source_cell, source, saved_cell, saved):
    """What the saved font lost or gained against the source, code by code, and glyphs
    made larger than the source's where the saved format leaves their size free."""
    found = []
    if any(free is not None and free > size for free, size in zip(saved_cell, source_cell)):
        found.append("glyphs of %s x %s dots, the source's %s x %s" % (saved_cell + source_cell))
    for code in sorted(set(source) | set(saved)):
        want, got = source.get(code, frozenset()), saved.get(code)
        if got is None:
            if code in source:
                found.append("code %d missing" % code)
        elif got != want:
            found.append("code %d: %d dots lost, %d dots added" % (code, len(want - got), len(got - want)))
    return found


def contents(directory, name):
    path = os.path.join(directory, name)
    if not os.path.exists(path):
        return None
    with open(path, "rb") as f:
        return f.read()


def run_case(directory, load, save, font):
    """Converts the font, then, if that was refused, again onto an existing output file.
    Returns (status, errors, output file or None, files left) of each run, the second
    None if there was none."""
    os.mkdir(directory)
    with open(os.path.join(directory, "in.fnt"), "wb") as f:
        f.write(font)
    arguments = ("--config", ff.config(load), "--in", "in.fnt", "--save-config", ff.config(save),
                 "--out", "out.fnt", "--answer", "")
    status, errors = ff.convert(directory, *arguments)
    first = (status, errors, contents(directory, "out.fnt"), sorted(os.listdir(directory)))
    if status == 0:
        return first, None
    for name in os.listdir(directory):
        if name != "in.fnt":
            os.remove(os.path.join(directory, name))
    with open(os.path.join(directory, "out.fnt"), "wb") as f:
        f.write(PREVIOUS)
    status, errors = ff.convert(directory, *arguments)
    return first, (status, errors, contents(directory, "out.fnt"), sorted(os.listdir(directory)))


class Conversions(ff.WorkDirectory):
    def assertRefusedPlainly(self, status, errors):
        self.assertNotEqual(status, 0)
        lines = errors.splitlines()
        self.assertEqual(len(lines), 1, errors)
        self.assertTrue(lines[0].startswith("quillet: "), errors)
        # A reason in words, not only the file's name.
        reason = lines[0][len("quillet: "):].replace("in.fnt", "").replace("out.fnt", "")
        self.assertGreaterEqual(len(re.findall(r"[A-Za-z]{2,}", reason)), 2, errors)

    def assertKeptOrRefused(self, cases):
        """Runs the cases, (name, load, save, font, source cell, source dots) each, side by side."""
        with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
            results = list(pool.map(lambda i: run_case(self.path(str(i)), *cases[i][1:4]), range(len(cases))))
        for (name, load, save, font, cell, source), (first, again) in zip(cases, results):
            with self.subTest(font=name, load=load, save=save):
                status, errors, saved, files = first
                if status == 0:
                    self.assertIsNotNone(saved, errors)
                    try:
                        saved_cell, decoded = DECODERS[save](saved)
                    except (AssertionError, IndexError, KeyError, ValueError, UnicodeDecodeError) as fault:
                        self.fail("status 0, but the saved file does not read back: %r" % fault)
                    found = differences(cell, source, saved_cell, decoded)
                    if found:
                        self.fail("status 0, but %d differences: %s" % (len(found), ", ".join(found[:4])))
                else:
                    self.assertRefusedPlainly(status, errors)
                    self.assertEqual(files, ["in.fnt"], "a refused conversion left files behind")
                    second_status, second_errors, previous, second_files = again
                    self.assertRefusedPlainly(second_status, second_errors)
                    self.assertEqual(previous, PREVIOUS, "the existing output file was changed")
                    self.assertEqual(second_files, ["in.fnt", "out.fnt"], "a refused conversion made a backup")

    def test_every_conversion_keeps_each_glyph_or_is_refused(self):
        cases = []
        for width, height in SIZES:
            rng = random.Random(width * 100 + height)
            glyphs = {code: ff.random_glyph(rng, width, height) for code in ALL_CODES}
            for load, codes, cell_of, write in SOURCES:
                cell = cell_of(width, height)
                if cell is None:
                    continue
                source = {code: dots(glyphs[code], width) for code in codes}
                font = write(glyphs, width, height)
                cases += [("%dx%d" % (width, height), load, save, font, cell, source) for save in DECODERS]
        self.assertKeptOrRefused(cases)

    def test_character_of_code_0_is_kept_or_refused_like_any_other(self):
        """A BDF font of code 0 and the printable codes: the downloads hold all but code 0."""
        rng = random.Random(0)
        glyphs = {code: ff.random_glyph(rng, 8, 8) for code in [0] + list(PRINTABLE)}
        font = ff.bdf_font(glyphs, 8, 8, descent=2)
        source = {code: dots(rows, 8) for code, rows in glyphs.items()}
        self.assertKeptOrRefused([("codes 0 and 32 to 126", "bdf.cfg", save, font, (8, 8), source)
                                  for save in DECODERS])

    def test_glyphs_of_boxes_of_their_own_keep_their_place_in_the_cell(self):
        """A BDF font of 8 x 8 cells whose glyphs are smaller boxes, each at its own offsets."""
        rng = random.Random(8)
        boxes, glyphs, source = {}, {}, {}
        for code in PRINTABLE:
            width, height = rng.randrange(1, 8), rng.randrange(1, 8)
            left, top = rng.randrange(0, 9 - width), rng.randrange(0, 9 - height)
            # The baseline is 2 dots above the cell's bottom, 6 below its top.
            boxes[code] = (width, height, left, 6 - top - height)
            glyphs[code] = ff.random_glyph(rng, width, height)
            source[code] = dots(glyphs[code], width, left, top)
        font = ff.bdf_font(glyphs, 8, 8, descent=2, boxes=boxes)
        self.assertKeptOrRefused([("glyphs in boxes", "bdf.cfg", save, font, (8, 8), source) for save in DECODERS])


if __name__ == "__main__":
    ff.main()
