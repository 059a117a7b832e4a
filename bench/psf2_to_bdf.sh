#!/bin/sh
# Converts every PSF2 console font of console-setup-linux of up to 256 glyphs to BDF with
# quillet convert, one font after another, and compiles each result with bdftopcf. Prints
# the time of both per font (milliseconds) and the totals; exits 1 if any step fails.
# Usage: bench/psf2_to_bdf.sh [path/to/quillet]   (default build/quillet)
QUILLET=$(realpath "${1:-build/quillet}")
CONFIGS=$(realpath "$(dirname "$0")/../configs")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
now() { date +%s%N; }
fonts=0 failed=0 convert_total=0 pcf_total=0
printf '%-40s %10s %10s\n' font convert_ms bdftopcf_ms
for font in /usr/share/consolefonts/*.psf.gz; do
  gunzip -c "$font" > "$WORK/in.psf"
  # PSF2 (magic 72 b5 4a 86) with at most 256 glyphs (the 32-bit count at byte 16).
  [ "$(od -An -tx1 -N4 "$WORK/in.psf" | tr -d ' ')" = 72b54a86 ] || continue
  [ "$(od -An -tu4 -j16 -N4 "$WORK/in.psf" | tr -d ' ')" -le 256 ] || continue
  name=$(basename "$font" .psf.gz)
  start=$(now)
  "$QUILLET" convert --config "$CONFIGS/psf2.cfg" --in "$WORK/in.psf" \
    --save-config "$CONFIGS/bdf.cfg" --out "$WORK/$name.bdf" --allow-loss 2>/dev/null || failed=$((failed + 1))
  middle=$(now)
  bdftopcf -o "$WORK/$name.pcf" "$WORK/$name.bdf" || failed=$((failed + 1))
  end=$(now)
  convert_ms=$(( (middle - start) / 1000000 )) pcf_ms=$(( (end - middle) / 1000000 ))
  convert_total=$((convert_total + middle - start)) pcf_total=$((pcf_total + end - middle))
  fonts=$((fonts + 1))
  printf '%-40s %10d %10d\n' "$name" "$convert_ms" "$pcf_ms"
  rm -f "$WORK/$name.bdf" "$WORK/$name.pcf"
done
printf '%d fonts, %d failures; mean per font: convert %d.%02d ms, bdftopcf %d.%02d ms\n' "$fonts" "$failed" \
  $((convert_total / fonts / 1000000)) $((convert_total / fonts / 10000 % 100)) \
  $((pcf_total / fonts / 1000000)) $((pcf_total / fonts / 10000 % 100))
[ "$failed" -eq 0 ]
