#!/usr/bin/env bash
# Draws this program's own pictures into forms/pictures/: the logo and About picture (JPEG), the
# window icon, the tool bar glyphs (normal and disabled image side by side) and the spin button
# arrows. Run once; the results are committed, so a build never needs ImageMagick.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
out="$top/forms/pictures"
mkdir -p "$out"
im=${CONVERT:-convert}
font=/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf
strip=(-strip -define png:exclude-chunks=date,time)

# Logo 200 x 44: dark band, a red spark and the name.
"$im" -size 200x44 gradient:'#12263f'-'#2f5d8a' \
    -fill '#e0262b' -draw "polygon 10,4 30,4 22,19 34,19 12,40 18,24 8,24" \
    -fill white -font "$font" -pointsize 24 -annotate +44+31 'KORVANE' \
    -fill '#f2c230' -draw "rectangle 44,36 190,38" \
    -strip -quality 90 "$out/logo.jpg"

# About picture 534 x 550: the same colours, a wheel with an ignition map inside and the name.
"$im" -size 534x550 gradient:'#0e1f33'-'#3b6f9e' \
    -stroke '#d8dee6' -strokewidth 10 -fill none -draw "circle 267,250 267,100" \
    -stroke '#d8dee6' -strokewidth 3 -draw "circle 267,250 267,130" \
    -stroke none -fill '#f2c230' \
    -draw "polygon 187,300 207,270 227,282 247,240 267,252 287,212 307,226 327,190 347,204 347,300" \
    -fill '#e0262b' -draw "polygon 250,110 285,110 270,150 292,150 245,205 258,160 240,160" \
    -fill white -font "$font" -pointsize 52 -gravity north -annotate +0+430 'KORVANE' \
    -pointsize 20 -annotate +0+495 'ignition and injection programmer' \
    -strip -quality 90 "$out/about.jpg"

# Window icon 32 x 32 in 16 colours.
"$im" -size 32x32 xc:'#12263f' \
    -fill '#e0262b' -draw "polygon 12,2 24,2 18,13 26,13 10,30 14,18 7,18" \
    -colors 16 "${strip[@]}" "$out/icon.png"

# Tool bar glyphs: 16 x 16 normal image, then the same in grey as the disabled image.
glyph() { # name, draw arguments...
    local name=$1
    shift
    "$im" -size 16x16 xc:none "$@" "${strip[@]}" "/tmp/korvane_glyph_$name.png"
    "$im" "/tmp/korvane_glyph_$name.png" -channel RGB -fill '#9a9a9a' -colorize 100 +channel \
        "${strip[@]}" "/tmp/korvane_glyph_${name}_off.png"
    "$im" "/tmp/korvane_glyph_$name.png" "/tmp/korvane_glyph_${name}_off.png" +append \
        "${strip[@]}" "$out/glyph_$name.png"
    rm -f "/tmp/korvane_glyph_$name.png" "/tmp/korvane_glyph_${name}_off.png"
}
glyph new -fill white -stroke black -draw "polygon 3,1 10,1 13,4 13,14 3,14" -draw "line 10,1 10,4" -draw "line 10,4 13,4"
glyph open -fill '#e8c050' -stroke black -draw "polygon 1,4 5,4 6,5 13,5 13,13 1,13" \
    -fill '#f7dc80' -draw "polygon 3,8 15,8 13,13 1,13"
glyph save -fill '#3058a8' -stroke black -draw "rectangle 1,1 14,14" -fill white -draw "rectangle 4,1 11,6" \
    -fill '#c0c0c0' -draw "rectangle 4,9 11,14"
glyph print -fill white -stroke black -draw "rectangle 4,1 11,6" -fill '#c0c0c0' -draw "rectangle 1,6 14,11" \
    -fill white -draw "rectangle 4,10 11,14"
glyph undo -fill none -stroke '#1050c0' -strokewidth 2 -draw "arc 3,4 14,14 180,360" \
    -fill '#1050c0' -stroke none -draw "polygon 0,9 6,9 3,13"
glyph redo -fill none -stroke '#1050c0' -strokewidth 2 -draw "arc 1,4 12,14 180,360" \
    -fill '#1050c0' -stroke none -draw "polygon 9,9 15,9 12,13"

# Spin button arrows 9 x 6.
"$im" -size 9x6 xc:none -fill black -draw "polygon 4,1 8,5 0,5" "${strip[@]}" "$out/arrow_up.png"
"$im" -size 9x6 xc:none -fill black -draw "polygon 0,0 8,0 4,4" "${strip[@]}" "$out/arrow_down.png"
