#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the documents and pictures the format tests open, with the tools that
# make such files in the wild: gnuplot (PDF pages, SVG), qpdf (an encrypted
# PDF) and ImageMagick (TIFF, WebP, CMYK, 16-bit, indexed, grey, EXIF).
# Every picture is one colour, #3366cc, unless its name says otherwise, so
# that the tests know its true colours. Names do not give the format away
# where it matters: the content decides.
set -euo pipefail
out=${1:?folder}
mkdir -p "$out"
cd "$out"

# PDF pages of 4 x 3 inches (288 x 216 points), three of them, then one.
gnuplot -e 'set terminal pdfcairo size 4in,3in; set output "three.pdf";
            plot sin(x); plot cos(x); plot x**2'
gnuplot -e 'set terminal pdfcairo size 4in,3in; set output "one.pdf"; plot sin(x)'
cp three.pdf three-pages.png
qpdf --encrypt secret owner 256 -- three.pdf locked.pdf
head -c 600 three.pdf > damaged.pdf
gnuplot -e 'set terminal svg size 800,600; set output "plot.svg"; plot sin(x)'
cp plot.svg drawing.txt
printf '<?xml version="1.0"?>\n<svg xmlns="http://www.w3.org/2000/svg" width="10" height="5"><rect' > broken.svg

blue='#3366cc'
convert -size 40x30 "xc:$blue" -size 40x30 xc:'#cc6633' -size 40x30 xc:'#33cc66' three.tif
convert -size 40x30 "xc:$blue" -colorspace CMYK -depth 8 cmyk.tif
convert -size 40x30 "xc:$blue" -colorspace CMYK -quality 100 cmyk.jpg
convert -size 40x30 "xc:$blue" PNG48:rgb16.png
convert -size 40x30 "xc:$blue" -colorspace Gray -depth 16 grey16.png
convert -size 40x30 "xc:$blue" -colorspace Gray grey.tif
convert -size 40x30 "xc:$blue" -define webp:lossless=true lossless.webp
convert -size 40x30 "xc:$blue" -type Palette -colors 4 indexed.png
# Half transparent, and fully transparent: both are seen over white.
convert -size 40x30 'xc:rgba(51,102,204,0.5)' PNG64:half-transparent16.png
convert -size 40x30 xc:none -type PaletteAlpha transparent-indexed.png
# Stored 40 wide and 30 high with an orange top left corner, and an EXIF
# block whose orientation (6) says to show it after a quarter turn clockwise.
convert -size 40x30 "xc:$blue" -fill '#cc6633' -draw 'rectangle 0,0 9,9' -quality 100 stored.jpg
{
  head -c 2 stored.jpg
  printf '\xff\xe1\x00\x22Exif\x00\x00MM\x00\x2a\x00\x00\x00\x08'
  printf '\x00\x01\x01\x12\x00\x03\x00\x00\x00\x01\x00\x06\x00\x00\x00\x00\x00\x00'
  tail -c +3 stored.jpg
} > camera.jpg
