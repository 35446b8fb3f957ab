"""Every sound the game loads is there, decodes, is audible and levelled,
fits the time the scenes give it, and the loops join without a seam.

Run from the repository root:
    /usr/bin/python3 -m unittest discover -s tests/content
Needs lame (the decoder that honours the encoder's delay and padding, as
the game's mpg123-based audio does).
"""
import concurrent.futures
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import wave
from array import array

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(REPO, "tools", "content"))

from common import names  # noqa: E402

RESOURCES = os.path.join(REPO, "Resources")
ROWS = names.load("sounds.tsv")
LAME = shutil.which("lame")

TARGET_DB = -18.0          # the one loudness of the game (gated RMS, dBFS)
TOLERANCE_DB = 3.0
BUDGET_BYTES = 5.5 * 1024 * 1024

# what the row says it is -> (sample rate, constant bit rate in kbps)
FORMATS = {"voice": (22050, 64), "effect": (32000, 64), "music": (44100, 96)}


def kind_of(row):
    what = row["what"].lower()
    if what.startswith(("voice prompt", "praise", "title")):
        return "voice"
    if what.startswith("music loop"):
        return "music"
    return "effect"


def loops(row):
    return row["what"].lower().startswith(("loop", "music loop"))


def decode(path):
    """(mono samples as floats, sample rate) decoded by lame."""
    fd, wav_path = tempfile.mkstemp(suffix=".wav")
    os.close(fd)
    try:
        proc = subprocess.run([LAME, "--quiet", "--decode", path, wav_path],
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        if proc.returncode != 0:
            raise AssertionError("lame cannot decode %s: %s" % (path, proc.stderr[-300:]))
        with wave.open(wav_path, "rb") as w:
            ch, rate, n = w.getnchannels(), w.getframerate(), w.getnframes()
            data = array("h")
            data.frombytes(w.readframes(n))
        if sys.byteorder == "big":
            data.byteswap()
        if ch > 1:
            data = [sum(data[i:i + ch]) / ch for i in range(0, len(data), ch)]
        return [v / 32768.0 for v in data], rate
    finally:
        os.unlink(wav_path)


def gated_level_db(x, rate, window=0.05):
    """Mean power of the 50 ms windows within 30 dB of the loudest, in dBFS."""
    w = max(1, int(rate * window))
    powers = [sum(v * v for v in x[s:s + w]) / w for s in range(0, len(x) - w + 1, w)]
    if not powers or max(powers) <= 0:
        return -120.0
    gate = max(powers) / 1000.0
    kept = [p for p in powers if p >= gate]
    return 10 * math.log10(sum(kept) / len(kept))


def rms_db(x):
    p = sum(v * v for v in x) / max(1, len(x))
    return 10 * math.log10(p) if p > 0 else -120.0


_BITRATES_V1 = [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320]
_BITRATES_V2 = [0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160]
_RATES = {3: [44100, 48000, 32000], 2: [22050, 24000, 16000], 0: [11025, 12000, 8000]}


def first_frame(data):
    """(sample rate, kbps, mono) from the first MPEG layer III frame header."""
    if len(data) < 4 or data[0] != 0xFF or (data[1] & 0xE0) != 0xE0:
        raise AssertionError("does not start with an MPEG audio frame (tag or junk in front?)")
    version = (data[1] >> 3) & 3
    layer = (data[1] >> 1) & 3
    if layer != 1:
        raise AssertionError("not layer III")
    table = _BITRATES_V1 if version == 3 else _BITRATES_V2
    kbps = table[(data[2] >> 4) & 15]
    rate = _RATES[version][(data[2] >> 2) & 3]
    mono = (data[3] >> 6) & 3 == 3
    return rate, kbps, mono


class SoundFilesTest(unittest.TestCase):
    decoded = {}

    @classmethod
    def setUpClass(cls):
        if LAME is None:
            raise RuntimeError("lame is needed to decode the sounds (apt-get install lame)")
        paths = {r["name"]: os.path.join(RESOURCES, r["name"]) for r in ROWS}
        present = {n: p for n, p in paths.items() if os.path.exists(p)}
        with concurrent.futures.ThreadPoolExecutor(max_workers=min(16, os.cpu_count() or 2)) as ex:
            futures = {n: ex.submit(decode, p) for n, p in present.items()}
            for n, f in futures.items():
                try:
                    cls.decoded[n] = f.result()
                except AssertionError as e:
                    cls.decoded[n] = e

    def sound(self, name):
        got = self.decoded.get(name)
        if got is None:
            self.fail("%r is missing from Resources/" % name)
        if isinstance(got, Exception):
            self.fail(str(got))
        return got

    def test_every_listed_sound_exists_and_decodes(self):
        for row in ROWS:
            with self.subTest(row["name"]):
                x, rate = self.sound(row["name"])
                self.assertGreater(len(x) / float(rate), 0.08)

    def test_every_sound_is_audible_and_levelled_alike(self):
        for row in ROWS:
            with self.subTest(row["name"]):
                x, rate = self.sound(row["name"])
                level = gated_level_db(x, rate)
                self.assertLess(abs(level - TARGET_DB), TOLERANCE_DB,
                                "gated level %.1f dBFS, the game's sounds sit at %.0f" % (level, TARGET_DB))
                self.assertGreater(rms_db(x), -40.0, "mostly silent")
                self.assertLess(max(abs(v) for v in x), 0.99, "clipped")

    def test_encoding_is_lean_mono_cbr_without_tags(self):
        total = 0
        for row in ROWS:
            path = os.path.join(RESOURCES, row["name"])
            if not os.path.exists(path):
                continue
            with open(path, "rb") as f:
                data = f.read()
            total += len(data)
            with self.subTest(row["name"]):
                self.assertNotEqual(data[:3], b"ID3")
                self.assertNotEqual(data[-128:-125], b"TAG")
                rate, kbps, mono = first_frame(data)
                self.assertEqual((rate, kbps), FORMATS[kind_of(row)])
                self.assertTrue(mono)
        self.assertLess(total, BUDGET_BYTES, "all sounds together: %d bytes" % total)

    def test_sounds_fit_the_time_the_scenes_give_them(self):
        limits = {
            # a prompt followed by the next one after a fixed time
            "the baby wants to bath can you help him.mp3": 3.0,
            "let's find out the hidden objects.mp3": 3.0,
            "baby seems to be hungry can you feed him milk .mp3": 4.8,
            "the baby seems slepy .mp3": 2.0,
            "aww little baby is crying .mp3": 2.5,
            "stir it well .mp3": 2.0,
            # the title voice may play again 4 s after it started
            "QUILLBERRY.mp3": 4.0,
            # drag sounds may restart every 1.9 s, the brushing sound every 1.5 s
            "Soap drag.mp3": 1.9, "shampoo rub.mp3": 1.9, "towel drag.mp3": 1.9,
            "teeth brush.mp3": 1.5,
        }
        for row in ROWS:
            if row["what"].lower().startswith("praise"):
                limits.setdefault(row["name"], 2.0)  # praise is locked for 2 s
        for name, limit in sorted(limits.items()):
            with self.subTest(name):
                x, rate = self.sound(name)
                self.assertLessEqual(len(x) / float(rate), limit)
        x, rate = self.sound("MAIN SCREEN.mp3")
        self.assertTrue(20.0 <= len(x) / float(rate) <= 40.0)

    def test_loops_join_without_a_seam(self):
        looping = [r for r in ROWS if loops(r)]
        self.assertEqual(sorted(r["name"] for r in looping),
                         ["2 shower.mp3", "MAIN SCREEN.mp3", "kid cry.mp3"])
        for row in looping:
            with self.subTest(row["name"]):
                x, rate = self.sound(row["name"])
                stated = re.search(r"\((\d+(?:\.\d+)?) s\b", row["what"])
                self.assertIsNotNone(stated, "the loop's length belongs in its description")
                # exact length: the decoder drops the encoder's delay and padding
                self.assertEqual(len(x), int(round(float(stated.group(1)) * rate)))
                # the last sample runs into the first like any two neighbours
                near = x[-200:] + x[:200]
                steps = [abs(b - a) for a, b in zip(near, near[1:])]
                del steps[199]  # the seam itself
                self.assertLessEqual(abs(x[0] - x[-1]), 2 * max(steps) + 1e-3)
                # no gap at the seam: the 20 ms on either side are not quieter
                # than the quiet moments inside the loop
                w = int(0.02 * rate)
                levels = sorted(rms_db(x[s:s + w]) for s in range(0, len(x) - w + 1, w))
                floor = levels[len(levels) // 20] - 6.0
                for side, seg in (("end", x[-w:]), ("start", x[:w])):
                    self.assertGreaterEqual(rms_db(seg), floor, "a gap at the %s of the loop" % side)
                # nothing audible is cut off at the end: what sounds in the last
                # 20 ms goes on in the first 20 ms (a new note may start there)
                end, start = rms_db(x[-w:]), rms_db(x[:w])
                if end > -40.0:
                    self.assertLess(end - start, 6.0, "the sound drops at the seam")


class SoundNamesTest(unittest.TestCase):
    def test_names_list_rows(self):
        seen = set()
        for row in ROWS:
            with self.subTest(row["name"]):
                self.assertTrue(row["name"].endswith(".mp3"))
                self.assertNotIn("%d", row["name"])
                self.assertEqual(row["kind"], "sound")
                self.assertIsNone(row["width"])
                self.assertTrue(row["what"].strip() and row["scenes"].strip())
                self.assertNotIn(row["name"], seen)
                seen.add(row["name"])

    def test_odd_names_kept_letter_for_letter(self):
        listed = {r["name"] for r in ROWS}
        for name in ("there  are fw hidden objects can you find out those .mp3",
                     "now add some conflakes in  it .mp3", "yummy.mp3", "yummy .mp3",
                     "it's nice t- shirt .mp3", "water Draining.mp3", "2 shower.mp3",
                     "paraticle2.mp3", "paraticle3.mp3", "excelent .mp3", "thees are baby's favorite toys .mp3"):
            self.assertIn(name, listed)

    def test_voices_say_their_words(self):
        for row in ROWS:
            if kind_of(row) != "voice":
                continue
            with self.subTest(row["name"]):
                self.assertRegex(row["what"], r'"[^"]+"', "a voice needs its words in quotes")


if __name__ == "__main__":
    unittest.main()
