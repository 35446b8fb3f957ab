"""The one names list: tools/content/names/*.tsv.

Columns: name, kind, width, height, what, scenes (tab separated, header
first).  Generators, the manifest and the content tests all read it here.
"""
import glob
import os

CONTENT_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
NAMES_DIR = os.path.join(CONTENT_DIR, "names")
REPO_DIR = os.path.dirname(os.path.dirname(CONTENT_DIR))
RESOURCES_DIR = os.path.join(REPO_DIR, "Resources")
COLUMNS = ["name", "kind", "width", "height", "what", "scenes"]


def read_tsv(path):
    """Rows of one names file as dicts; width/height become int or None."""
    rows = []
    with open(path, encoding="utf-8", newline="") as f:
        lines = [l.rstrip("\n").rstrip("\r") for l in f]
    if not lines:
        return rows
    header = lines[0].split("\t")
    if header != COLUMNS:
        raise ValueError("%s: header must be %s, got %s" % (path, COLUMNS, header))
    for n, line in enumerate(lines[1:], 2):
        if not line.strip():
            continue
        cells = line.split("\t")
        if len(cells) != len(COLUMNS):
            raise ValueError("%s:%d: %d columns, want %d" % (path, n, len(cells), len(COLUMNS)))
        row = dict(zip(COLUMNS, cells))
        for k in ("width", "height"):
            row[k] = int(row[k]) if row[k].strip() else None
        row["source"] = os.path.basename(path)
        rows.append(row)
    return rows


def load_all(names_dir=NAMES_DIR):
    """Every row of every names file, in file order then row order."""
    rows = []
    for p in sorted(glob.glob(os.path.join(names_dir, "*.tsv"))):
        rows.extend(read_tsv(p))
    return rows


def load(file_name, names_dir=NAMES_DIR):
    """Rows of one names file, e.g. load('images_front.tsv')."""
    return read_tsv(os.path.join(names_dir, file_name))


def write_tsv(path, rows):
    """Write rows (dicts with COLUMNS) as a names/manifest file."""
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write("\t".join(COLUMNS) + "\n")
        for r in rows:
            f.write("\t".join("" if r.get(k) is None else str(r[k]) for k in COLUMNS) + "\n")
