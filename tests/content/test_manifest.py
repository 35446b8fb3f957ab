"""The names list (tools/content/names/*.tsv), the manifest and Resources/ agree.

Run from the repository root:
    /usr/bin/python3 -m unittest discover -s tests/content
"""
import glob
import os
import unittest

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
NAMES_DIR = os.path.join(REPO, "tools", "content", "names")
RESOURCES = os.path.join(REPO, "Resources")
MANIFEST = os.path.join(RESOURCES, "manifest.tsv")
COLUMNS = ["name", "kind", "width", "height", "what", "scenes"]
# "atlas" is the skeleton's text atlas, listed beside its JSON.
KINDS = {"image", "sound", "particle", "skeleton", "atlas"}
BUDGET_BYTES = 20 * 1000 * 1000


def read_rows(path):
    with open(path, encoding="utf-8", newline="") as f:
        lines = [line.rstrip("\r\n") for line in f]
    return lines[0].split("\t"), [line.split("\t") for line in lines[1:] if line.strip()]


def names_rows():
    rows = []
    for p in sorted(glob.glob(os.path.join(NAMES_DIR, "*.tsv"))):
        header, body = read_rows(p)
        rows.append((os.path.basename(p), header, body))
    return rows


class NamesListTest(unittest.TestCase):
    def test_every_names_file_has_the_columns_and_well_formed_rows(self):
        files = names_rows()
        self.assertTrue(files, "no names files in %s" % NAMES_DIR)
        for fname, header, body in files:
            self.assertEqual(header, COLUMNS, fname)
            for cells in body:
                with self.subTest(file=fname, row=cells[:1]):
                    self.assertEqual(len(cells), len(COLUMNS), cells)
                    name, kind, w, h, what, scenes = cells
                    self.assertIn(kind, KINDS)
                    self.assertTrue(what.strip(), "says what it shows")
                    self.assertTrue(scenes.strip(), "says which scenes use it")
                    self.assertNotIn("%d", name, "unexpanded pattern")
                    if kind == "image" and name.lower().endswith(".png"):
                        self.assertTrue(w.isdigit() and h.isdigit() and int(w) > 0 and int(h) > 0, (w, h))
                    elif kind != "image":
                        self.assertEqual((w, h), ("", ""), "only images carry a pixel size")

    def test_a_name_is_listed_once_across_all_files(self):
        seen = {}
        for fname, _, body in names_rows():
            for cells in body:
                self.assertNotIn(cells[0], seen, "%s listed in %s and %s" % (cells[0], seen.get(cells[0]), fname))
                seen[cells[0]] = fname

    def test_exact_names_keep_their_blanks_case_and_spelling(self):
        listed = {cells[0] for _, _, body in names_rows() for cells in body}
        for name in ("Korian.png", "diper _phase1_00.png", "Shocks _phase1_09.png", "R_eye_white_part.png",
                     "L_eye_boll.png", "Splash_ipad_Potrait@Normal.png", "Socke_Phase1.png", "p2_Floor-mate.png"):
            self.assertIn(name, listed)
        self.assertNotIn("Korean.png", listed)

    def test_frame_runs_and_patterns_are_expanded_over_their_ranges(self):
        listed = {cells[0] for _, _, body in names_rows() for cells in body}
        runs = [("p2_Toy-%d.png", range(1, 31)), ("p2_panal_Toy-%d.png", range(1, 31)),
                ("Toy_phase1-%d.png", range(1, 12)), ("Language_%d.png", range(0, 11)),
                ("%d_lvl.png", range(1, 7))]
        for pat in ("Diper_Tool_Phase1_0%d.png", "diper _phase1_0%d.png", "Top_Tool_Phase1_0%d.png",
                    "Top_phase1_0%d.png", "Pant_Tool_Phase1_0%d.png", "pants _phase1_0%d.png",
                    "Shocks_Tool_Phase1_0%d.png", "Shocks _phase1_0%d.png", "Shoes_Tool_Phase1_0%d.png",
                    "Shoes _phase1_0%d.png"):
            runs.append((pat, range(0, 10)))
        for pat, rng in runs:
            for n in rng:
                self.assertIn(pat % n, listed)


class ManifestTest(unittest.TestCase):
    def setUp(self):
        if not os.path.exists(MANIFEST):
            self.fail("no manifest: run /usr/bin/python3 tools/content/build.py")
        self.header, self.rows = read_rows(MANIFEST)

    def test_manifest_lists_exactly_the_names_list_with_its_sizes(self):
        self.assertEqual(self.header, COLUMNS)
        listed = {cells[0]: cells for _, _, body in names_rows() for cells in body}
        in_manifest = {cells[0]: cells for cells in self.rows}
        self.assertEqual(sorted(in_manifest), sorted(listed))
        for name, cells in listed.items():
            with self.subTest(name=name):
                m = in_manifest[name]
                self.assertEqual(m[1], cells[1])
                if cells[2]:
                    self.assertEqual((m[2], m[3]), (cells[2], cells[3]), "manifest size differs from the names list")
                self.assertEqual(m[4:], cells[4:])

    def test_every_listed_name_exists_under_resources(self):
        missing = [cells[0] for cells in self.rows if not os.path.isfile(os.path.join(RESOURCES, cells[0]))]
        self.assertEqual(missing, [])

    def test_resources_fit_the_download_budget(self):
        total = sum(os.path.getsize(p) for p in glob.glob(os.path.join(RESOURCES, "*")) if os.path.isfile(p))
        self.assertLess(total, BUDGET_BYTES, "Resources/ is %.1f MB" % (total / 1e6))


if __name__ == "__main__":
    unittest.main()
