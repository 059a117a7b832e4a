#!/bin/sh
# Whole runs of the program against plain yardsticks, the commands of each pair run
# alternately by hyperfine, and the ratios of the medians:
#   1. 256 glyphs of 255 x 255 in BDF (4.3 MB, bench/large_bdf.py) to PSF2 through
#      configs/bdf.cfg and configs/psf2.cfg, against bench/bdf_to_psf2.c, a C program
#      that does the same conversion;
#   2. a 12 x 24 console font (Terminus, from console-setup-linux, without its Unicode
#      table) in BDF to PSF2, against the same C program;
#   3. a PSF1 8 x 16 console font to BDF through configs/psf1.cfg and configs/bdf.cfg,
#      against bdftopcf converting the BDF written;
#   4. the window under Xvfb, from the start to its first picture on the screen, with
#      QUILLET_WINDOW_FIRST_FRAME_EXIT (the window module then ends the program), and its
#      peak memory.
# Each figure is the median wall time; in brackets the mean processor time (user and
# system), which a busy machine disturbs less. With valgrind installed, the instructions
# of each command of 1 to 3 follow (callgrind), which do not depend on the load at all.
# Usage: bench/text_formats_and_window.sh [path of the quillet binary] (default
# build/quillet). RUNS sets the runs of each command (default 40). The fixtures are built
# in a temporary directory, which is removed at the end.
set -eu
for pair in hyperfine:hyperfine bdftopcf:xfonts-utils python3:python3 cc:gcc; do
  command -v "${pair%%:*}" >/dev/null ||
    { echo "bench/text_formats_and_window.sh needs ${pair%%:*}: apt-get install ${pair#*:}" >&2; exit 2; }
done

here=$(cd "$(dirname "$0")" && pwd)
quillet=$(realpath "${1:-$here/../build/quillet}")
runs=${RUNS:-40}
work=$(mktemp -d)
xvfb=""
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"
cp "$here"/../configs/bdf.cfg "$here"/../configs/psf1.cfg "$here"/../configs/psf2.cfg .

. "$here/paired_timing.sh"
# The instructions a command runs, in millions, or nothing without valgrind.
instructions() {
  command -v valgrind >/dev/null || return 0
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
    sed -n 's/.*refs: *//p' | tr -d , | awk '{ printf "%.1f M", $1 / 1e6 }'
}
# Runs a pair: the program's command and its yardstick, the figures and the ratio.
pair() {  # title, the program's command, the yardstick's command
  set -- "$1" "$2" "$3" $(measure "$2" "$3")
  echo "$1:"
  echo "  quillet $(figure "$4"), yardstick $(figure "$5"); quillet / yardstick = $(ratio "$4" "$5")"
  if command -v valgrind >/dev/null; then
    echo "  instructions: quillet $(instructions $2), yardstick $(instructions $3)"
  fi
}

cc -O2 -o bdf_to_psf2 "$here/bdf_to_psf2.c"
python3 "$here/large_bdf.py" large.bdf
gzip -dc /usr/share/consolefonts/Lat15-Terminus24x12.psf.gz >terminus-table.psf
python3 -c '
import struct
data = open("terminus-table.psf", "rb").read()
magic, version, size, flags, glyphs, length, height, width = struct.unpack("<8I", data[:32])
open("terminus.psf", "wb").write(struct.pack("<8I", magic, version, 32, flags & ~1, glyphs, length,
                                             height, width) + data[size:size + glyphs * length])'
"$quillet" convert --config psf2.cfg --in terminus.psf --out terminus.bdf --save-config bdf.cfg
gzip -dc /usr/share/consolefonts/Lat15-VGA16.psf.gz >vga.psf

# The program and the yardstick write the same fonts.
for font in large terminus; do
  "$quillet" convert --config bdf.cfg --in $font.bdf --out $font-quillet.psf --save-config psf2.cfg
  ./bdf_to_psf2 $font.bdf $font-reference.psf
  cmp $font-quillet.psf $font-reference.psf
done
"$quillet" convert --config psf1.cfg --in vga.psf --out vga.bdf --save-config bdf.cfg --allow-loss 2>/dev/null
test "$(grep -c '^STARTCHAR' vga.bdf)" = 256

pair "1. 256 glyphs of 255 x 255, BDF to PSF2" \
  "$quillet convert --config bdf.cfg --in large.bdf --out large-quillet.psf --save-config psf2.cfg" \
  "./bdf_to_psf2 large.bdf large-reference.psf"
pair "2. 12 x 24 console font, BDF to PSF2" \
  "$quillet convert --config bdf.cfg --in terminus.bdf --out terminus-quillet.psf --save-config psf2.cfg" \
  "./bdf_to_psf2 terminus.bdf terminus-reference.psf"
pair "3. PSF1 8 x 16 to BDF, against bdftopcf on the BDF" \
  "$quillet convert --config psf1.cfg --in vga.psf --out vga-quillet.bdf --save-config bdf.cfg --allow-loss" \
  "bdftopcf -o vga.pcf vga.bdf"

# 4. The window, on an Xvfb of its own (skipped without Xvfb or the window module). The
# server keeps its state when its last client leaves (-noreset), as a desktop's does, whose
# window manager stays connected: otherwise each run would first wait for the server to
# reset itself after the run before (about 40 ms).
module=$(dirname "$quillet")/libquillet-sdl.so
if ! command -v Xvfb >/dev/null || [ ! -f "$module" ]; then
  echo "4. The window: skipped (needs Xvfb and $module)"
  exit 0
fi
mkfifo display.fifo
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>display.fifo >xvfb.log 2>&1 &
xvfb=$!
read -r number <display.fifo
export DISPLAY=":$number" QUILLET_WINDOW_FIRST_FRAME_EXIT=1
mkdir window && cd window
set -- $(measure "$quillet --ui sdl")
peak=$(python3 -c '
import resource, subprocess, sys
peak = 0
for _ in range(10):
    subprocess.run(sys.argv[1:], check=True)
    peak = max(peak, resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)
print("%.1f" % (peak / 1024))' "$quillet" --ui sdl)
echo "4. The window, start to first picture under Xvfb:"
echo "  $(figure "$1"), peak memory $peak MB (locale ${LC_ALL:-${LANG:-C}})"
