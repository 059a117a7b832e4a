#!/bin/sh
# Loads and saves every console font of console-setup-linux with the sample PSF
# configuration of its format (psf1.cfg or psf2.cfg, by its magic) and compares the saved
# file with the original byte for byte: glyphs, 512-glyph fonts and Unicode tables. Prints
# the counts; exits 1 unless every font comes back as it was.
# Usage: bench/console_fonts_psf_to_psf.sh [path/to/quillet]   (default build/quillet)
QUILLET=$(realpath "${1:-build/quillet}")
CONFIGS=$(realpath "$(dirname "$0")/../configs")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fonts=0 equal=0
for font in /usr/share/consolefonts/*.psf.gz; do
  gunzip -c "$font" > "$WORK/in.psf"
  config=psf2.cfg
  [ "$(od -An -tx1 -N2 "$WORK/in.psf" | tr -d ' ')" = 3604 ] && config=psf1.cfg
  fonts=$((fonts + 1))
  if "$QUILLET" convert --config "$CONFIGS/$config" --in "$WORK/in.psf" --out "$WORK/out.psf" 2>/dev/null &&
     cmp -s "$WORK/in.psf" "$WORK/out.psf"; then
    equal=$((equal + 1))
  else
    echo "not the same: $(basename "$font")"
  fi
  rm -f "$WORK/out.psf" "$WORK/out.bak"
done
echo "$fonts fonts, $equal written back byte for byte"
[ "$fonts" -gt 0 ] && [ "$equal" -eq "$fonts" ]
