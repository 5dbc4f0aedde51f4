#!/usr/bin/env python3
"""The manual page renders without a warning and documents what `zel --help` lists:
check_man.py ZEL PAGE. Every command word and every environment variable of the usage must
appear in the page."""
import gzip
import re
import shutil
import subprocess
import sys


def main():
    zel, page = sys.argv[1], sys.argv[2]
    faults = []
    # The source page, or the installed one, compressed as Debian installs manual pages.
    opener = gzip.open if page.endswith(".gz") else open
    with opener(page, "rt", encoding="utf-8") as f:
        text = f.read()
    renderers = [["groff", "-man", "-ww", "-z"]]
    if shutil.which("man"):
        renderers.append(["man", "--warnings", "-E", "UTF-8", "-l", "-"])
    for command in renderers:
        run = subprocess.run(command, input=text, capture_output=True, text=True,
                             env={"PATH": "/usr/bin:/bin", "MANWIDTH": "80", "LC_ALL": "C.UTF-8"})
        if run.returncode != 0 or run.stderr:
            faults.append(f"{command[0]}: status {run.returncode}: {run.stderr.strip()}")
    source = text.replace("\\-", "-")
    usage = subprocess.run([zel, "--help"], capture_output=True, text=True).stdout
    words_part, _, rest = usage.partition("Environment:")
    words = set(re.findall(r"(?:^|[ ,])(--?[a-z]+)", words_part.split("\n\n", 2)[-1], re.M))
    variables = set(re.findall(r"^  ([A-Z_]+) ", rest, re.M))
    if not words or not variables:
        faults.append("zel --help lists no words or no environment")
    faults += [f"{word} is not documented" for word in sorted(words)
               if not re.search(rf"(?<![\w-]){re.escape(word)}(?![\w-])", source)]
    faults += [f"{name} is not documented" for name in sorted(variables)
               if not re.search(rf"^\.BR? {name}\b", source, re.M)]
    for section in ("NAME", "SYNOPSIS", "DESCRIPTION", "ENVIRONMENT", "FILES", "EXIT STATUS",
                    "EXAMPLES", "SECURITY", "SEE ALSO"):
        if f".SH {section}" not in source:
            faults.append(f"no section {section}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
