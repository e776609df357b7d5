#!/bin/bash
# Draws the "app_default" fallback icon theme, committed under resources/ (one
# PNG per icon name at 16, 22 and 32 pixels). Needs ImageMagick. The logos,
# the splash picture among them, come from scripts/make-logos.py.
# Add a name to resources/icons_themes/icon-names.txt and run it again, and give
# it its row in src/gui/widgets/icons/IconPictograms.h: the program shows the
# freedesktop pictogram named there and a letter picture only without one.
set -euo pipefail
cd "$(dirname "$0")/.."
out=resources
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf

theme="$out/icons_themes/app_default"
rm -rf "$theme"/16x16 "$theme"/22x22 "$theme"/32x32
mkdir -p "$theme"
cat > "$theme/index.theme" <<'THEME'
[Icon Theme]
Name=app_default
Comment=Fallback icons of Talvenor Viewer
Directories=16x16,22x22,32x32

[16x16]
Size=16
Type=Fixed

[22x22]
Size=22
Type=Fixed

[32x32]
Size=32
Type=Fixed
THEME
colours=('#3465a4' '#4e9a06' '#c4a000' '#ce5c00' '#75507b' '#cc0000' '#555753' '#06989a')
i=0
while read -r name; do
  [ -z "$name" ] && continue
  case "$name" in \#*) continue ;; esac
  colour=${colours[$((i % ${#colours[@]}))]}
  letter=$(printf '%s' "${name##*-}" | cut -c1 | tr '[:lower:]' '[:upper:]')
  for size in 16 22 32; do
    mkdir -p "$theme/${size}x${size}"
    r=$((size / 6)); end=$((size - 2))
    convert -size ${size}x${size} xc:none -fill "$colour" -draw "roundrectangle 1,1 $end,$end $r,$r" \
      -fill white -font "$font" -pointsize $((size * 2 / 3)) -gravity center -annotate +0+0 "$letter" \
      -strip "PNG32:$theme/${size}x${size}/$name.png"
  done
  i=$((i + 1))
done < "$out/icons_themes/icon-names.txt"
