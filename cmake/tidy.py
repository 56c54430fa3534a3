#!/usr/bin/env python3
"""Runs clang-tidy (the checks of .clang-tidy) over every source of the compile database.

    cmake/tidy.py BUILD_DIR [-j N] [PATTERN]

PATTERN, a regular expression, limits the run to the sources whose path it finds.

A source whose preprocessed text, flags and checks are the same as at its last clean run is not
checked again: the preprocessed text holds every header it includes, so a change anywhere it reads
counts. Prints each finding once and exits 1 when there is any.
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
from pathlib import Path

TIDY = "clang-tidy-19"
ROOT = Path(__file__).resolve().parent.parent
CHECKED = ("src/", "tests/", "bench/", "sample/")
FINDING = re.compile(r"^(/\S+?):(\d+):(\d+): (warning|error): (.*)$")


def is_checked(entry):
    path = Path(entry["directory"], entry["file"]).resolve()
    return path.is_relative_to(ROOT) and path.relative_to(ROOT).as_posix().startswith(CHECKED)


def preprocess_command(entry):
    """The compile command of an entry, made to print the preprocessed text instead of compiling."""
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    if Path(args[0]).name == "ccache":
        args = args[1:]
    out = []
    skip = False
    for arg in args:
        if skip:
            skip = False
        elif arg == "-o":
            skip = True
        elif arg != "-c" and not arg.startswith(("-MD", "-MF", "-MT", "-MQ")):
            out.append(arg)
    return out + ["-E", "-o", "-"]


def key_of(entry, salt):
    text = subprocess.run(preprocess_command(entry), cwd=entry["directory"], capture_output=True, check=False)
    if text.returncode != 0:
        return None
    digest = hashlib.sha256(salt)
    digest.update(text.stdout)
    return digest.hexdigest()


def check(entry, build, stamps, salt):
    """Returns the findings of one source; stamps it when there are none."""
    key = key_of(entry, salt)
    stamp = stamps / key if key else None
    if stamp and stamp.exists():
        return entry["file"], [], True
    run = subprocess.run([TIDY, "-p", str(build), "--quiet", entry["file"]], capture_output=True, text=True,
                         check=False)
    findings = []
    lines = run.stdout.splitlines()
    for i, line in enumerate(lines):
        if FINDING.match(line):
            # The finding and the source lines clang-tidy shows under it, up to the next finding.
            block = [line]
            for more in lines[i + 1:]:
                if FINDING.match(more):
                    break
                block.append(more)
            findings.append("\n".join(block))
    if run.returncode != 0 and not findings:
        findings.append(f"{entry['file']}: clang-tidy failed\n{run.stderr.strip()}")
    if not findings and stamp:
        stamp.touch()
    return entry["file"], findings, False


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", type=Path)
    parser.add_argument("-j", "--jobs", type=int, default=os.cpu_count())
    parser.add_argument("pattern", nargs="?", default="")
    options = parser.parse_intermixed_args()
    build = options.build.resolve()

    entries = json.loads((build / "compile_commands.json").read_text())
    entries = [e for e in entries if is_checked(e) and re.search(options.pattern, e["file"])]
    version = subprocess.run([TIDY, "--version"], capture_output=True, check=True).stdout
    salt = version + (ROOT / ".clang-tidy").read_bytes()
    stamps = build / "tidy"
    stamps.mkdir(exist_ok=True)

    seen = set()
    reused = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, options.jobs)) as pool:
        for file, findings, cached in pool.map(lambda e: check(e, build, stamps, salt), entries):
            reused += cached
            for finding in findings:
                # A finding in a header is reported by every source that includes it: show it once.
                first = finding.splitlines()[0]
                if first not in seen:
                    seen.add(first)
                    print(finding, flush=True)
    print(f"clang-tidy: {len(entries)} sources, {len(entries) - reused} checked, {len(seen)} findings")
    return 1 if seen else 0


if __name__ == "__main__":
    sys.exit(main())
