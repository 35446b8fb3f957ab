"""The web page's packages: what comes before the first frame and what after it."""
import os
import sys
import unittest

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(REPO, "proj.web"))

import pack  # noqa: E402


def row(name, scenes):
    return {"name": name, "scenes": scenes}


class SplitTest(unittest.TestCase):
    def test_a_file_any_front_screen_uses_comes_first_however_its_scenes_are_listed(self):
        first, front, later, page = pack.split([
            row("splash.png", "SplashScreen"),
            {"name": "music.mp3", "kind": "sound", "scenes": "SplashScreen"},
            row("both.png", "Main_Screen Level_screen"),        # blanks only
            row("shared.png", "Phase_1_DRESSUP, Character"),
            row("bath.png", "P2_Hidden_Obj,P4_Bath_View"),
            row("sleep.png", "Phase_1_DRESSUP P5_CleanUp_view Phase6_sleep_view"),
            row("icon.png", "web page"),
            row("unlisted.png", ""),
        ])
        self.assertEqual(first, ["splash.png"])
        self.assertEqual(front, ["music.mp3", "both.png", "shared.png", "unlisted.png"])
        self.assertEqual(later, ["bath.png", "sleep.png"])
        self.assertEqual(page, ["icon.png"])

    def test_every_image_the_front_screens_build_with_comes_before_the_activities(self):
        rows = pack.read_manifest(os.path.join(REPO, "Resources", "manifest.tsv"))
        first, front, _, page = pack.split(rows)
        self.assertIn("Splash_ipad_Potrait@Normal.png", first)
        self.assertIn("MAIN SCREEN.mp3", front)
        # The front screens' own lists (Classes/app/ScenePreload.cpp) name what they load.
        with open(os.path.join(REPO, "Classes", "app", "ScenePreload.cpp"), encoding="utf-8") as f:
            source = f.read()
        front = source[source.index('{"Main_Screen",'):source.index('{"Phase_1_DRESSUP",')]
        names = [part.split('"')[1] for part in front.split("\n") if part.strip().startswith('"') and part.strip().endswith('",')]
        self.assertGreater(len(names), 10)
        self.assertEqual([n for n in names if n not in front], [])
        self.assertEqual(sorted(page), ["web_icon_192.png", "web_icon_512.png", "web_loading.png"])


if __name__ == "__main__":
    unittest.main()
