# SPDX-License-Identifier: MIT
"""No test waits with Qt's QTRY macros. They end a failing wait with a bare
`return`, which a GoogleTest body takes for a pass, so a condition that never
came true would pass the test. Tests wait with
`EXPECT_TRUE(QTest::qWaitFor(...))` instead.

    check_test_waits.py SOURCE_DIR    lists every use, and fails if there is one"""
import os
import re
import sys

USE = re.compile(r"\bQTRY_[A-Z_]+\s*\(")


def uses(root):
    found = []
    for folder, subfolders, names in os.walk(os.path.join(root, "tests")):
        subfolders[:] = [d for d in subfolders if d != "__pycache__"]
        for name in sorted(names):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    if USE.search(line):
                        found.append(f"{os.path.relpath(path, root)}:{number}: {line.strip()}")
    return found


def main(args):
    found = uses(args[0])
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
