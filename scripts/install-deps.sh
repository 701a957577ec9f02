#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages that VARDELK, its tests and its benchmarks need.
# Only packages that are missing are installed, so a machine that has them all
# spends no time here. Works as root and as a user with sudo.
set -euo pipefail

packages=(
  # build
  cmake g++ make qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev libfontconfig-dev
  # PDF pages and SVG drawings (the document module), TIFF and WebP pictures
  qt6-pdf-dev qt6-svg-dev qt6-image-formats-plugins
  # drops from other programs read on an X connection of the program's own
  libxcb1-dev pkg-config
  # JPEG pictures decoded straight into the form the picture boxes draw
  libturbojpeg0-dev
  # PNG picture data inflated in one go
  libdeflate-dev
  # the guide shown at start, held deflated in the program
  zlib1g-dev
  # lrelease and lupdate for the program's own translations
  qt6-l10n-tools
  # runtime: fonts the windows ask for, Qt's own translated button texts
  fonts-liberation2 fonts-ipafont-mincho fonts-ipafont-gothic qt6-translations-l10n
  # end-to-end tests on a real X server; xauth for xvfb-run, which README
  # gives for running the program on a machine without a screen
  xvfb xauth xdotool xclip imagemagick x11-utils python3 python3-xlib
  # the figures with known truth that the image-analysis tests measure against
  python3-matplotlib
  # plots rendered for the image-analysis and format tests (bc for their
  # pixel arithmetic, qpdf for an encrypted PDF)
  gnuplot-nox bc qpdf
  # the same scenarios once more under a real window manager
  openbox
  # the Extract window's scenario reads its controls as a screen reader does
  at-spi2-core python3-dbus
  # the start-up benchmark runs its programs under a session bus, as on a desktop
  dbus-daemon
  # fuzzing and sanitizer runs
  clang libclang-rt-14-dev
  # desktop integration checks and the Debian package
  desktop-file-utils appstream dpkg-dev file lintian
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
echo "Installing: ${missing[*]}" >&2
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
