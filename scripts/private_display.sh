# SPDX-License-Identifier: MIT
# Sourced by the scripts that run the program on an X server of their own.
# start_private_display DIR starts Xvfb and exports DISPLAY once the server
# accepts clients; when the script exits, the server is stopped and DIR (a
# folder of the script's own) is removed. Xvfb takes a free display number
# itself and writes it into DIR, so runs beside other X servers (tests, other
# benchmarks) never clash.
start_private_display() {
  private_folder=$1
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$private_folder/display" >/dev/null 2>&1 &
  private_xvfb=$!
  trap 'kill "$private_xvfb" 2>/dev/null || true; wait "$private_xvfb" 2>/dev/null || true; rm -rf "$private_folder"' EXIT
  for _ in $(seq 200); do [ -s "$private_folder/display" ] && break; sleep 0.05; done
  [ -s "$private_folder/display" ] || { echo "$(basename "$0"): Xvfb did not start" >&2; return 1; }
  export DISPLAY=:$(tr -d '\n' <"$private_folder/display")
}
