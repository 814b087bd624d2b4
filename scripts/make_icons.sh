#!/usr/bin/env bash
# Renders the program's icon (packaging/icons/jp.tolvik.Santei.svg) into the
# PNG sizes the desktop uses; the PNGs are committed, so only a changed icon
# needs this (it needs rsvg-convert: apt-get install librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../packaging/icons"
for size in 16 22 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" jp.tolvik.Santei.svg -o "jp.tolvik.Santei-$size.png"
done
