#!/bin/sh
# Every console font of console-setup-linux (PSF1 and PSF2), as it is and without its
# Unicode table, through quillet convert to BDF and back to the same PSF format; each
# result compared glyph for glyph with the original. Prints each font refused (a step
# exited non-zero) and each WRONG one (done, but the font differs), then the counts; exits
# 1 if any font is WRONG.
# Usage: bench/console_fonts_round_trip.sh [path/to/quillet]   (default build/quillet)
QUILLET=$(realpath "${1:-build/quillet}")
HERE=$(realpath "$(dirname "$0")")
CONFIGS="$HERE/../configs"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir "$WORK/fonts" "$WORK/back"
python3 "$HERE/psf_round_trip.py" unpack "$WORK/fonts" || exit 1
for font in "$WORK"/fonts/*.psf; do
  name=${font##*/} name=${name%.psf}
  # PSF1 begins with 36 04, PSF2 with 72 b5 4a 86.
  case $(od -An -tx1 -N2 "$font" | tr -d ' ') in
    3604) psf=psf1.cfg ;;
    *) psf=psf2.cfg ;;
  esac
  if "$QUILLET" convert --config "$CONFIGS/$psf" --in "$font" --save-config "$CONFIGS/bdf.cfg" \
       --out "$WORK/$name.bdf" --answer '' --answer '' 2>"$WORK/errors" &&
     "$QUILLET" convert --config "$CONFIGS/bdf.cfg" --in "$WORK/$name.bdf" --save-config "$CONFIGS/$psf" \
       --out "$WORK/back/$name.psf" --answer '' --answer '' 2>"$WORK/errors"; then
    :
  else
    status=$?
    { echo "$status"; cat "$WORK/errors"; } > "$WORK/back/$name.refused"
    printf 'refused %s: %s\n' "$name" "$(tail -n 1 "$WORK/errors" | sed "s|$WORK/||g")"
  fi
  rm -f "$WORK/$name.bdf"
done
python3 "$HERE/psf_round_trip.py" compare "$WORK/fonts" "$WORK/back"
