# SPDX-License-Identifier: MIT
"""check_licence.py on a small tree: it names exactly the files without their
licence line, --fix puts the line where each kind of file wants it, and what
it cannot fix stays listed."""
import contextlib
import io
import os
import shutil
import tempfile

import check_licence
from vardelk_e2e import check_equal, run

SPDX = "SPDX-License-Identifier: MIT"
# name: (content, content after --fix, or None when the file is to stay as it is)
TREE = {
    # carrying the line already
    "good.cpp": (f"// {SPDX}\nint x;\n", None),
    "CMakeLists.txt": (f"# {SPDX}\nproject(x)\n", None),
    "tool.py": (f"#!/usr/bin/env python3\n# {SPDX}\n", None),
    "notes.json": (f'{{"licence": "{SPDX}"}}\n', None),
    # lacking it, in each comment form and place
    "bare.h": ("#pragma once\n", f"// {SPDX}\n#pragma once\n"),
    "run.sh": ("#!/bin/sh\necho\n", f"#!/bin/sh\n# {SPDX}\necho\n"),
    "crlf.supp": ("leak:x\r\n", f"# {SPDX}\r\nleak:x\r\n"),
    "a.xml": ('<?xml version="1.0"?>\n<a/>\n', f'<?xml version="1.0"?>\n<!-- {SPDX} -->\n<a/>\n'),
    "page.1": (".TH X 1\n", f'.\\" {SPDX}\n.TH X 1\n'),
    "sub/README.md": ("# Title\n", f"<!-- {SPDX} -->\n# Title\n"),
    # a kind without a rule: listed, never changed
    "data.json": ("{}\n", None),
    # exempt or not source
    "LICENSE": ("MIT License\n", None),
    "vardelk_de.ts": ("<TS/>\n", None),
    "picture.png": ("\x89PNG\0\0", None),
    "build/generated.cpp": ("int y;\n", None),
}
LACKING = ["a.xml", "bare.h", "crlf.supp", "data.json", "page.1", "run.sh", "sub/README.md"]


def listed(root, *flags):
    err = io.StringIO()
    with contextlib.redirect_stdout(io.StringIO()), contextlib.redirect_stderr(err):
        status = check_licence.main([*flags, root])
    names = [line.strip().split(":")[0] for line in err.getvalue().splitlines()[1:]]
    return status, names


def scenario():
    root = tempfile.mkdtemp(prefix="vardelk-licence-")
    try:
        for name, (content, _) in TREE.items():
            os.makedirs(os.path.dirname(os.path.join(root, name)), exist_ok=True)
            with open(os.path.join(root, name), "w", encoding="utf-8", newline="") as f:
                f.write(content)

        check_equal(listed(root), (1, LACKING), "the files listed as lacking the line")
        check_equal(listed(root, "--fix"), (1, ["data.json"]), "what --fix leaves listed")
        for name, (content, fixed) in TREE.items():
            with open(os.path.join(root, name), encoding="utf-8", newline="") as f:
                check_equal(f.read(), fixed or content, f"{name} after --fix")
        os.remove(os.path.join(root, "data.json"))
        check_equal(listed(root), (0, []), "the verdict on the fixed tree")
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    run(scenario)
