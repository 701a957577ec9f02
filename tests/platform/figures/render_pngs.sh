#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the PNG files the PNG decoder is tested on, as plotting programs and
# scanners write them: a plot by gnuplot, a scan of it with noise on every
# pixel by ImageMagick (gamma, chromaticities, resolution and texts after
# the picture data), the same in every other form ImageMagick writes, and
# files put together chunk by chunk where a rare layout matters (every row
# filter, picture data in many small chunks, compressed texts, sRGB, an
# offset; a filter PNG does not have).
set -euo pipefail
out=${1:?folder}
mkdir -p "$out"
cd "$out"

gnuplot -e "set terminal pngcairo size 333,217; set output 'plot.png'; set grid; plot sin(x), cos(x)"
convert plot.png -seed 3 -attenuate 0.05 +noise Gaussian -type TrueColor \
  -density 300 -units PixelsPerInch PNG24:scan.png
convert scan.png -define png:exclude-chunks=all PNG24:bare.png
convert scan.png -interlace PNG PNG24:interlaced.png
convert scan.png PNG32:rgba.png
convert scan.png -colorspace Gray -depth 8 grey.png
convert scan.png -colors 16 -type Palette palette.png
convert scan.png PNG48:rgb16.png
# White made the transparent colour (a tRNS chunk in an RGB picture).
convert scan.png -transparent white PNG24:keyed.png

python3 - <<'PY'
import struct, zlib

def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

def png(name, width, height, rows, before=b"", after=b"", split=0):
    data = zlib.compress(b"".join(rows), 9)
    parts = [data[i:i + split] for i in range(0, len(data), split)] if split else [data]
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(name, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + before
                + b"".join(chunk(b"IDAT", p) for p in parts) + after + chunk(b"IEND", b""))

width, height = 7, 10
# Row y filtered by filter y % 5 (none, sub, up, average, Paeth) from
# pixels that make every predictor choose differently.
pixels = [[((x * 37 + y * 91) % 256, (x * x * 13 + y * 7) % 256, (255 - x * 29 - y * y * 5) % 256)
           for x in range(width)] for y in range(height)]
def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else b if pb <= pc else c
rows = []
for y in range(height):
    line = [v for px in pixels[y] for v in px]
    above = [v for px in pixels[y - 1] for v in px] if y else [0] * len(line)
    kind = y % 5
    out = []
    for i, v in enumerate(line):
        a = line[i - 3] if i >= 3 else 0
        b = above[i]
        c = above[i - 3] if i >= 3 else 0
        predicted = [0, a, b, (a + b) // 2, paeth(a, b, c)][kind]
        out.append((v - predicted) % 256)
    rows.append(bytes([kind] + out))
png("filters.png", width, height, rows,
    before=chunk(b"sRGB", b"\x00") + chunk(b"oFFs", struct.pack(">iiB", 12, -5, 0))
    + chunk(b"zTXt", b"Comment\x00\x00" + zlib.compress(b"a plot, scanned " * 20)),
    after=chunk(b"iTXt", b"Title\x00\x00\x00de\x00Titel\x00Kurven \xc3\xbcber der Zeit"),
    split=5)
# A filter byte of 5, in data whose checksums are right.
png("bad-filter.png", width, height, [bytes([5]) + rows[0][1:]] + rows[1:])
PY
