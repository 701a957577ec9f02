#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Writes settings/start_order.ld, the linker script that places the functions
# the program runs from its start until its window is idle side by side at the
# front of its code. Reading a page of the program's code maps the pages around
# it too, so the start code spread through the whole program kept nearly all
# of it resident; gathered, a sixth of it is. Functions named in the script
# that no longer exist cost nothing, and functions new to the start stay where
# they are, so the script only needs writing again when the start has changed
# much: run this on a build (scripts/build.sh, which compiles every function
# into a section of its own) and commit the result. Needs valgrind, Xvfb and
# dbus-run-session.
set -euo pipefail
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
  exec dbus-run-session -- "$0" "$@"
fi
export LC_ALL=C
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
vardelk=$build/vardelk
work=$(mktemp -d)
source "$root/scripts/private_display.sh"
start_private_display "$work"
export XDG_CONFIG_HOME=$work/config

# The program under callgrind until long after its window is idle, then the
# functions that ran, in every thread.
valgrind --tool=callgrind --demangle=no --separate-threads=yes \
  --callgrind-out-file="$work/run.%p" "$vardelk" >/dev/null 2>&1 &
program=$!
sleep "${START_ORDER_WAIT:-30}"
callgrind_control --dump "$program" >/dev/null
sleep 2
kill -9 "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
for run in "$work"/run.*-*; do
  callgrind_annotate --threshold=100 --auto=no "$run"
done | awk -v exe="[$vardelk]" '$NF == exe { print $(NF - 1) }' | sed 's/^[^:]*://' | sort -u >"$work/ran"
[ -s "$work/ran" ] || { echo "start-order.sh: nothing ran in $vardelk" >&2; exit 1; }

# The section of each function that ran, read from the program's objects:
# functions folded together by the compiler share one section of another name.
python3 -c '
import pathlib, re, subprocess, sys
ran = set(open(sys.argv[1]).read().split())
wanted = []
for obj in sorted(pathlib.Path(sys.argv[2]).glob("**/CMakeFiles/vardelk*/**/*.o")):
    listing = subprocess.run(["readelf", "-sSW", str(obj)], capture_output=True, text=True, check=True).stdout
    sections = {}
    for line in listing.splitlines():
        header = re.match(r"\s*\[\s*(\d+)\]\s+(\.text\S*)", line)
        if header:
            sections[header.group(1)] = header.group(2)
            continue
        symbol = line.split()
        if len(symbol) == 8 and symbol[3] == "FUNC" and symbol[7] in ran and symbol[6] in sections:
            if sections[symbol[6]] not in wanted:
                wanted.append(sections[symbol[6]])
# A function is named without its parameters where its mangled name reads
# plainly (_Z<length><name> or _ZN[K]<length><name>...E), so that one whose
# parameters change keeps its place; overloads come along.
def pattern(section):
    name = section[len(".text."):]
    plain = re.match(r"_Z(\d+)", name)
    if plain:
        end = 2 + len(plain.group(1)) + int(plain.group(1))
        return ".text." + name[:end] + "*" if end <= len(name) else section
    nested = re.match(r"_ZNK?", name)
    if not nested:
        return section
    at = nested.end()
    while at < len(name):
        part = re.match(r"(\d+)|C[12]|D[012]", name[at:])
        if not part:
            break
        at += len(part.group(0)) + (int(part.group(1)) if part.group(1) else 0)
    if at < len(name) and name[at] == "E":
        return ".text." + name[:at + 1] + "*"
    return section

patterns = []
for section in wanted:
    if pattern(section) not in patterns:
        patterns.append(pattern(section))
print("/* SPDX-License-Identifier: MIT */")
print("/* Written by scripts/start-order.sh: the code that runs at start, first */")
print("/* in the program\x27s code. The start-up code of the C library and of the */")
print("/* compiler runs at start too. */")
print("*Scrt1.o(.text .text.*)")
print("*crti.o(.text .text.*)")
print("*crtbeginS.o(.text .text.*)")
print("*libc_nonshared.a:*(.text .text.*)")
print("*(.text.startup .text.startup.*)")
for name in sorted(patterns):
    print("*(" + name + ")")
' "$work/ran" "$build" >"$root/settings/start_order.ld"
echo "start-order.sh: $(grep -c '^\*(\.text\._' "$root/settings/start_order.ld") functions and groups" >&2
