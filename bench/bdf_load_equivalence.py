#!/usr/bin/env python3
"""Checks that two builds of the BDF load give the same results: one binary and bdf.cfg
against another (such as the main checkout's and a changed one), on BDF fonts with CR LF
and CR line ends, tabs, control bytes and long words, truncated, empty and junk files,
and random mutations of them.  Every input is loaded with items 1 and 2 and saved to BDF
(items 1 and 2) and to PSF2, with and without --allow-loss; the exit status, standard
error and the file written must be the same byte for byte.

Usage: bench/bdf_load_equivalence.py OLD_QUILLET OLD_BDF_CFG NEW_QUILLET NEW_BDF_CFG
       [MUTATIONS (default 200)] [SEED (default 1)]"""

import concurrent.futures
import os
import random
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
PSF2_CFG = os.path.join(HERE, "..", "configs", "psf2.cfg")

HEADER = (b"STARTFONT 2.1\nFONT -Test-Font-Medium-R-Normal--8-80-72-72-C-60-FontSpecific-0\n"
          b"SIZE 8 72 72\nFONTBOUNDINGBOX 6 8 0 -1\nCOMMENT a comment line\n"
          b"STARTPROPERTIES 3\nFONT_ASCENT 7\nFONT_DESCENT 1\nCHARSET_REGISTRY \"FontSpecific\"\n"
          b"ENDPROPERTIES\n")


def glyph(name, encoding, bbx, rows, swidth=b"SWIDTH 750 0\n", dwidth=b"DWIDTH 6 0\n"):
    return (b"STARTCHAR " + name + b"\nENCODING " + encoding + b"\n" + swidth + dwidth +
            b"BBX " + bbx + b"\nBITMAP\n" + b"".join(r + b"\n" for r in rows) + b"ENDCHAR\n")


def small_font(registry=b"\"FontSpecific\""):
    header = HEADER.replace(b"\"FontSpecific\"", registry)
    glyphs = [glyph(b"A", b"65", b"6 8 0 -1", [b"20", b"50", b"88", b"88", b"F8", b"88", b"88", b"00"]),
              glyph(b"none", b"-1", b"3 2 -1 4", [b"A0", b"40"], swidth=b""),
              glyph(b"dup", b"65", b"6 1 0 0", [b"FC"], dwidth=b""),
              glyph(b"empty", b"32", b"0 0 0 0", []),
              glyph(b"far", b"70000", b"2 2 0 0", [b"C0", b"80"]),
              glyph(b"neg", b"- 7", b"2 2 -3 -2", [b"40", b"80"])]
    return header + b"CHARS %d\n" % len(glyphs) + b"".join(glyphs) + b"ENDFONT\n"


def many_glyphs(count, step):
    glyphs = [glyph(b"g%d" % i, b"%d" % (i * step - 5), b"8 2 0 0", [b"%02X" % (i & 255), b"81"])
              for i in range(count)]
    return HEADER + b"CHARS %d\n" % count + b"".join(glyphs) + b"ENDFONT\n"


def base_inputs(old_quillet, work):
    fonts = {}
    font = small_font()
    fonts["small"] = font
    fonts["crlf"] = font.replace(b"\n", b"\r\n")
    fonts["cr"] = font.replace(b"\n", b"\r")
    fonts["tabs"] = font.replace(b" ", b"\t")
    fonts["controls"] = (font.replace(b"STARTCHAR A", b"STA\x01RTCHAR A").replace(b"ENCODING 32", b"ENC\x00ODING 32")
                         .replace(b"BBX 3", b"BBX\x0b3"))
    fonts["high-bytes"] = font.replace(b"COMMENT a", b"COMMENT \xe9\xff").replace(b"STARTCHAR dup", b"\xffSTARTCHAR dup")
    fonts["long-words"] = font.replace(b"STARTCHAR none", b"STARTCHARACTERISTICALLY" + b"X" * 300 + b" none")
    fonts["iso10646-quoted"] = small_font(b"\"ISO10646\"")
    fonts["iso10646-bare"] = small_font(b"iso10646")
    fonts["iso10646-other"] = small_font(b"ISO10646X")
    fonts["no-final-line-end"] = font[:-1]
    fonts["numbers"] = font.replace(b"ENCODING 65", b"ENCODING --65").replace(b"BBX 6 1 0 0", b"BBX +6 99999999999 0- 0")
    for cut in (5, 14, 60, len(HEADER) + 4, len(HEADER) + 30, len(font) // 2, len(font) - 12, len(font) - 3):
        fonts["cut-%d" % cut] = font[:cut]
    fonts["empty"] = b""
    fonts["one-byte"] = b"S"
    fonts["startfont-only"] = b"STARTFONT 2.1"
    fonts["junk"] = bytes(random.Random(7).randrange(256) for _ in range(3000))
    fonts["pages"] = many_glyphs(600, 120)
    # A font larger than the input window: words and numbers cross window loads.
    fonts["windows"] = many_glyphs(7000, 1)
    terminus = os.path.join(work, "terminus.psf")
    if os.path.exists("/usr/share/consolefonts/Lat15-Terminus24x12.psf.gz"):
        subprocess.run("gzip -dc /usr/share/consolefonts/Lat15-Terminus24x12.psf.gz > " + terminus, shell=True, check=True)
        subprocess.run([old_quillet, "convert", "--config", PSF2_CFG, "--in", terminus, "--out",
                        os.path.join(work, "terminus.bdf"), "--save-config", os.path.join(work, "old", "bdf.cfg"),
                        "--allow-loss"], cwd=work, capture_output=True, check=False)
        with open(os.path.join(work, "terminus.bdf"), "rb") as f:
            fonts["terminus"] = f.read()
    return fonts


INTERESTING = b" \t\r\n\x00\x01-+0123456789\"ABCDEFGHIJKLMNOPQRSTUVWXYZ\x80\xff"


def mutate(font, rng):
    data = bytearray(font)
    for _ in range(rng.randint(1, 4)):
        if not data:
            data += bytes([rng.choice(INTERESTING)])
            continue
        at = rng.randrange(len(data))
        kind = rng.randrange(6)
        if kind == 0:
            data[at] = rng.choice(INTERESTING)
        elif kind == 1:
            data.insert(at, rng.choice(INTERESTING))
        elif kind == 2:
            del data[at]
        elif kind == 3:
            del data[at:]
        elif kind == 4:
            data[at] = rng.randrange(256)
        else:
            lines = bytes(data).split(b"\n")
            i = rng.randrange(len(lines))
            lines.insert(rng.randrange(len(lines) + 1), lines[i])
            data = bytearray(b"\n".join(lines))
    return bytes(data)


RUNS = [("bdf.cfg", "1", True), ("bdf.cfg", "1", False), ("bdf.cfg", "2", True), ("psf2.cfg", "1", True),
        ("psf2.cfg", "1", False)]


def run_side(quillet, side_dir, name, data):
    """Every load item and save of one input on one side: a list of results."""
    results = []
    directory = os.path.join(side_dir, name)
    os.makedirs(directory)
    shutil.copy(os.path.join(side_dir, "bdf.cfg"), directory)
    shutil.copy(PSF2_CFG, directory)
    with open(os.path.join(directory, "in.bdf"), "wb") as f:
        f.write(data)
    for item in ("1", "2"):
        for save_config, save_item, allow_loss in RUNS:
            out = os.path.join(directory, "out")
            if os.path.exists(out):
                os.remove(out)
            arguments = [quillet, "convert", "--config", "bdf.cfg", "--in", "in.bdf", "--out", "out",
                         "--load-item", item, "--save-config", save_config, "--save-item", save_item]
            if allow_loss:
                arguments.append("--allow-loss")
            done = subprocess.run(arguments, cwd=directory, capture_output=True, stdin=subprocess.DEVNULL,
                                  timeout=120)
            written = None
            if os.path.exists(out):
                with open(out, "rb") as f:
                    written = f.read()
            results.append((" ".join(arguments[2:]), done.returncode, done.stderr, written))
    shutil.rmtree(directory)
    return results


def main():
    if len(sys.argv) < 5:
        print(__doc__, file=sys.stderr)
        return 2
    old_quillet, old_cfg, new_quillet, new_cfg = (os.path.abspath(a) for a in sys.argv[1:5])
    mutations = int(sys.argv[5]) if len(sys.argv) > 5 else 200
    rng = random.Random(int(sys.argv[6]) if len(sys.argv) > 6 else 1)
    work = tempfile.mkdtemp()
    try:
        for side, cfg in (("old", old_cfg), ("new", new_cfg)):
            os.makedirs(os.path.join(work, side))
            shutil.copy(cfg, os.path.join(work, side, "bdf.cfg"))
        fonts = base_inputs(old_quillet, work)
        small = [fonts[k] for k in ("small", "crlf", "tabs", "iso10646-quoted", "pages")]
        for i in range(mutations):
            fonts["mutation-%d" % i] = mutate(small[i % len(small)], rng)

        def check(name):
            old = run_side(old_quillet, os.path.join(work, "old"), name, fonts[name])
            new = run_side(new_quillet, os.path.join(work, "new"), name, fonts[name])
            return [(name, a, b) for a, b in zip(old, new) if a != b], len(old)

        differences, runs = [], 0
        with concurrent.futures.ThreadPoolExecutor(4) as pool:
            for found, count in pool.map(check, sorted(fonts)):
                differences += found
                runs += count
        for name, a, b in differences[:20]:
            print("%s: %s\n  old: status %d, stderr %r, %s bytes\n  new: status %d, stderr %r, %s bytes" %
                  (name, a[0], a[1], a[2][:300], None if a[3] is None else len(a[3]), b[1], b[2][:300],
                   None if b[3] is None else len(b[3])))
        print("%d inputs, %d runs on each side, %d differences" % (len(fonts), runs, len(differences)))
        return 1 if differences else 0
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    sys.exit(main())
