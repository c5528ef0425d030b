#!/usr/bin/env python3
"""Copies the change-size table of the differences levels into content/README.md, between its
markers. The greyscale test of the pictures (DifferencePictures) measures every change and writes
the table into the build folder; it fails while the README's copy differs. After changing a scene:

    python3 tools/make_levels.py
    ./build/bay_tests --gtest_filter='DifferencePictures.*'
    python3 tools/change_sizes.py [BUILD_FOLDER]    # the build folder, build unless given
"""

import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
README = ROOT / "content" / "README.md"
# The same markers as the test's.
BEGIN = "<!-- change-size table: measured by the DifferencePictures test -->"
END = "<!-- end of the change-size table -->"


def main():
    build = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "build"
    measured = build / "test-output" / "differences" / "change-sizes.md"
    if not measured.is_file():
        raise SystemExit(f"change_sizes: no {measured}; run the DifferencePictures test in that build first")
    table = measured.read_text(encoding="utf-8").strip("\n")
    readme = README.read_text(encoding="utf-8")
    if BEGIN not in readme or END not in readme or readme.index(END) < readme.index(BEGIN):
        raise SystemExit(f"change_sizes: content/README.md lacks the markers {BEGIN!r} and {END!r}")
    a, b = readme.index(BEGIN), readme.index(END) + len(END)
    README.write_text(readme[:a] + f"{BEGIN}\n\n{table}\n\n{END}" + readme[b:], encoding="utf-8")
    print(f"change_sizes: {table.count(chr(10)) - 1} levels copied into content/README.md")


if __name__ == "__main__":
    main()
