"""Bookkeeping of the files a content generator owns.

Each generator records every file it writes and keeps the list in its manifest,
tools/manifests/<generator>.txt (paths from the repository root, one a line, sorted). A later run
deletes only the files its previous manifest lists and this run did not write again, so a
picture or sound made by hand beside the generated ones is never touched.
"""

from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
MANIFESTS = ROOT / "tools" / "manifests"

_written = set()


def record(path):
    """Notes a file the running generator has just written."""
    _written.add(Path(path).resolve().relative_to(ROOT).as_posix())


def write_text(path, text):
    path = Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text, encoding="utf-8")
    record(path)
    return path


def write_bytes(path, data):
    path = Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)
    record(path)
    return path


def finish(generator):
    """Removes the files of the previous run that this run no longer writes, then saves the manifest.

    Returns the number of stale files removed."""
    manifest = MANIFESTS / f"{generator}.txt"
    old = set(manifest.read_text(encoding="utf-8").splitlines()) if manifest.exists() else set()
    stale = sorted(old - _written)
    for rel in stale:
        f = ROOT / rel
        if f.exists():
            f.unlink()
        # Leave no empty folder behind a removed picture set.
        parent = f.parent
        while parent != ROOT and parent.exists() and not any(parent.iterdir()):
            parent.rmdir()
            parent = parent.parent
    MANIFESTS.mkdir(parents=True, exist_ok=True)
    manifest.write_text("".join(f"{rel}\n" for rel in sorted(_written)), encoding="utf-8")
    return len(stale)
