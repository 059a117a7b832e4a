"""The two Python steps of bench/console_fonts_round_trip.sh.

  psf_round_trip.py unpack DIRECTORY     every console font into DIRECTORY, as it is
                                         (NAME.psf) and without its Unicode table
                                         (NAME-without-table.psf)
  psf_round_trip.py compare FONTS BACK   each BACK/NAME.psf against FONTS/NAME.psf, glyph for
                                         glyph and its table; BACK/NAME.refused (the status,
                                         then standard error) for a refused round trip

compare prints each WRONG font and the counts, and exits 1 if any font is WRONG: the round
trip said it was done but the font differs, or it was refused without one "quillet: " line."""

import glob
import gzip
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "formats"))
import font_files as ff  # noqa: E402

WITHOUT_TABLE = "-without-table"


def unpack(directory):
    for path in sorted(glob.glob("/usr/share/consolefonts/*.psf.gz")):
        name = os.path.basename(path)[:-len(".psf.gz")]
        data = gzip.open(path).read()
        for suffix, content in (("", data), (WITHOUT_TABLE, ff.without_table(data))):
            with open(os.path.join(directory, name + suffix + ".psf"), "wb") as f:
                f.write(content)


def difference(original, back):
    """What the round trip changed, or None."""
    if original[:2] != back[:2]:
        return "another PSF version"
    width, height, glyphs, table = ff.psf_glyphs_and_table(original)
    back_width, back_height, back_glyphs, back_table = ff.psf_glyphs_and_table(back)
    if (back_width, back_height, len(back_glyphs)) != (width, height, len(glyphs)):
        return "%d glyphs of %d x %d, not %d of %d x %d" % (len(back_glyphs), back_width, back_height,
                                                           len(glyphs), width, height)
    changed = [code for code, rows in enumerate(glyphs) if back_glyphs[code] != rows]
    if changed:
        return "%d glyphs changed, the first code %d" % (len(changed), changed[0])
    if back_table != table:
        return "the Unicode table of %d bytes is now %d bytes" % (len(table), len(back_table))
    return None


def plain_refusal(report):
    status, _, errors = report.partition("\n")
    lines = errors.splitlines()
    return status == "1" and len(lines) == 1 and lines[0].startswith("quillet: ")


def compare(fonts, back):
    counts = {variant: {"equal": 0, "refused": 0, "WRONG": 0} for variant in ("", WITHOUT_TABLE)}
    for path in sorted(glob.glob(os.path.join(fonts, "*.psf"))):
        name = os.path.basename(path)[:-len(".psf")]
        variant = WITHOUT_TABLE if name.endswith(WITHOUT_TABLE) else ""
        refused = os.path.join(back, name + ".refused")
        if os.path.exists(refused):
            with open(refused) as f:
                report = f.read()
            found = None if plain_refusal(report) else "refused without one line: " + report.replace("\n", " | ")
            outcome = "refused"
        else:
            with open(path, "rb") as f, open(os.path.join(back, name + ".psf"), "rb") as g:
                found = difference(f.read(), g.read())
            outcome = "equal"
        if found:
            print("WRONG %s: %s" % (name, found))
            outcome = "WRONG"
        counts[variant][outcome] += 1
    for variant, title in (("", "fonts as they are"), (WITHOUT_TABLE, "fonts without their Unicode table")):
        print("%-34s %4d equal, %4d refused, %4d WRONG" % (title + ":", counts[variant]["equal"],
                                                           counts[variant]["refused"], counts[variant]["WRONG"]))
    return 1 if any(c["WRONG"] for c in counts.values()) else 0


if __name__ == "__main__":
    if sys.argv[1] == "unpack":
        unpack(sys.argv[2])
    else:
        sys.exit(compare(sys.argv[2], sys.argv[3]))
