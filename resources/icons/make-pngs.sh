#!/usr/bin/env bash
# Renders the PNG sizes of the program icon from tavix-dice.svg (needs rsvg-convert from
# Debian's librsvg2-bin). The PNGs are committed, so a build never needs to run this.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
for size in 16 24 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" tavix-dice.svg -o "tavix-dice-$size.png"
done
