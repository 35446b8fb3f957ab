"""The spoken lines are understood: an off-the-shelf recogniser (pocketsphinx
with its US English model) hears each voice file and what it hears is
scored against the line's own words from the names list.  The praise sounds
brighter than the prompts, and the voice generator gives the same bytes on
a second run.

Run from the repository root:
    /usr/bin/python3 -m unittest discover -s tests/content
Needs lame, sox, pocketsphinx, pocketsphinx-en-us and, for the re-run,
festival and festvox-us-slt-hts (all in tools/content/packages.txt, which
scripts/install-deps.sh test installs).
"""
import concurrent.futures
import filecmp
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
PYTHON = "/usr/bin/python3" if os.path.exists("/usr/bin/python3") else sys.executable
MODEL = "/usr/share/pocketsphinx/model/en-us"
TOOLS = {"lame": shutil.which("lame"), "sox": shutil.which("sox"),
         "pocketsphinx_continuous": shutil.which("pocketsphinx_continuous")}

MAX_MEAN_WER = 0.25
WORST_SHOWN = 10


def voice_rows():
    return [r for r in names.load("sounds.tsv")
            if r["what"].lower().startswith(("voice prompt", "praise", "title"))]


def quoted(what):
    return what[what.find('"') + 1:what.rfind('"')]


def words(text):
    """Lower-case words; apostrophes and dashes inside a word stay ("it's",
    "t-shirt": the recogniser's dictionary spells them so)."""
    return re.findall(r"[a-z0-9]+(?:['-][a-z0-9]+)*", text.lower().replace("\u2019", "'"))


def word_error_rate(ref, hyp):
    """(substitutions + deletions + insertions) / words of the reference."""
    row = list(range(len(hyp) + 1))
    for i, r in enumerate(ref, 1):
        diag, row[0] = row[0], i
        for j, h in enumerate(hyp, 1):
            diag, row[j] = row[j], min(row[j] + 1, row[j - 1] + 1, diag + (r != h))
    return row[len(hyp)] / float(max(1, len(ref)))


def run(cmd):
    proc = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if proc.returncode != 0:
        raise AssertionError("%s failed: %s" % (os.path.basename(cmd[0]),
                                                proc.stderr.decode("utf-8", "replace")[-300:]))
    return proc.stdout.decode("utf-8", "replace")


def heard(mp3):
    """The words pocketsphinx hears in one MP3, decoded as the game decodes
    it (lame honours the encoder delay) and played between short quiets, as
    the game plays a line (the recogniser needs a moment of quiet to find
    where speech starts)."""
    with tempfile.TemporaryDirectory(prefix="asr_") as tmp:
        wav = os.path.join(tmp, "decoded.wav")
        pcm = os.path.join(tmp, "16k.wav")
        run([TOOLS["lame"], "--quiet", "--decode", mp3, wav])
        # repeatable and undithered: the same file is always heard the same way
        run([TOOLS["sox"], "-R", "-D", wav, "-r", "16000", "-c", "1", "-b", "16", pcm,
             "pad", "0.3", "0.3"])
        out = run([TOOLS["pocketsphinx_continuous"], "-infile", pcm,
                   "-hmm", os.path.join(MODEL, "en-us"), "-lm", os.path.join(MODEL, "en-us.lm.bin"),
                   "-dict", os.path.join(MODEL, "cmudict-en-us.dict"), "-logfn", os.devnull])
    return words(out)


def decode_samples(mp3):
    fd, wav_path = tempfile.mkstemp(suffix=".wav")
    os.close(fd)
    try:
        run([TOOLS["lame"], "--quiet", "--decode", mp3, wav_path])
        with wave.open(wav_path, "rb") as w:
            data = array("h")
            data.frombytes(w.readframes(w.getnframes()))
            rate = w.getframerate()
        if sys.byteorder == "big":
            data.byteswap()
        return [v / 32768.0 for v in data], rate
    finally:
        os.unlink(wav_path)


def brightness(x, rate, window=0.03):
    """How much of the voice's energy lies high: the power of the sample
    steps against the power of the samples (a first difference weighs each
    frequency by its square), over the windows within 20 dB of the loudest."""
    w = max(2, int(rate * window))
    frames = []
    for s in range(0, len(x) - w + 1, w):
        seg = x[s:s + w]
        p = sum(v * v for v in seg)
        d = sum((b - a) * (b - a) for a, b in zip(seg, seg[1:]))
        frames.append((p, d))
    top = max((p for p, _ in frames), default=0.0)
    kept = [(p, d) for p, d in frames if p > top / 100.0 and p > 0]
    if not kept:
        return 0.0
    return 10 * math.log10(sum(d for _, d in kept) / sum(p for p, _ in kept))


def missing_tools():
    gone = [n for n, p in TOOLS.items() if p is None]
    if not os.path.exists(os.path.join(MODEL, "en-us.lm.bin")):
        gone.append("pocketsphinx-en-us")
    return gone


class SpokenLinesAreUnderstoodTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        gone = missing_tools()
        if gone:
            raise RuntimeError("the speech check needs %s (scripts/install-deps.sh test)" % ", ".join(gone))
        cls.rows = voice_rows()
        jobs = max(2, len(os.sched_getaffinity(0)))
        with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as ex:
            futures = [(r, ex.submit(heard, os.path.join(RESOURCES, r["name"]))) for r in cls.rows
                       if os.path.exists(os.path.join(RESOURCES, r["name"]))]
            cls.results = []
            for row, f in futures:
                ref = words(quoted(row["what"]))
                hyp = f.result()
                cls.results.append((word_error_rate(ref, hyp), row["name"], ref, hyp))

    def test_every_line_is_heard(self):
        self.assertEqual(len(self.results), len(self.rows), "voice files missing from Resources/")
        for wer, name, ref, hyp in self.results:
            with self.subTest(name):
                self.assertTrue(ref, "no words in the names list")
                self.assertTrue(hyp, "the recogniser hears nothing")

    def test_mean_word_error_rate(self):
        mean = sum(r[0] for r in self.results) / len(self.results)
        worst = sorted(self.results, key=lambda r: (-r[0], r[1]))[:WORST_SHOWN]
        report = ["mean word error rate %.3f over %d spoken lines (at most %.2f); the worst:"
                  % (mean, len(self.results), MAX_MEAN_WER)]
        report += ["  %.2f  %-48s heard %r" % (wer, " ".join(ref), " ".join(hyp))
                   for wer, name, ref, hyp in worst]
        sys.stderr.write("\n" + "\n".join(report) + "\n")
        self.assertLessEqual(mean, MAX_MEAN_WER, "\n".join(report))


class WordErrorRateTest(unittest.TestCase):
    def test_counts_substitutions_deletions_and_insertions(self):
        cases = [
            (["now", "rock", "the", "cradle"], ["now", "rock", "the", "cradle"], 0.0),
            (["now", "rock", "the", "cradle"], ["no", "not", "a", "cradle"], 0.75),
            (["hmm", "hmm", "good"], ["h", "m", "m", "h", "m", "m", "good"], 2.0),
            (["quillberry"], [], 1.0),
            (["wow"], ["wow", "wow"], 1.0),
        ]
        for ref, hyp, want in cases:
            with self.subTest(ref=ref, hyp=hyp):
                self.assertAlmostEqual(word_error_rate(ref, hyp), want)

    def test_words_keep_apostrophes_and_dashes(self):
        self.assertEqual(words("It's nice t-shirt!"), ["it's", "nice", "t-shirt"])
        self.assertEqual(words("Hmm hmm, good!"), ["hmm", "hmm", "good"])


class PraiseIsBrighterTest(unittest.TestCase):
    def test_praise_sounds_brighter_than_the_prompts(self):
        if TOOLS["lame"] is None:
            raise RuntimeError("lame is needed to decode the sounds")
        levels = {"praise": [], "voice prompt": []}
        for row in voice_rows():
            kind = row["what"].split(":")[0].lower()
            if kind in levels:
                x, rate = decode_samples(os.path.join(RESOURCES, row["name"]))
                levels[kind].append(brightness(x, rate))
        praise = sum(levels["praise"]) / len(levels["praise"])
        prompts = sum(levels["voice prompt"]) / len(levels["voice prompt"])
        self.assertGreater(praise, prompts + 1.0,
                           "praise %.1f dB, prompts %.1f dB of high energy" % (praise, prompts))


class VoiceGeneratorIsDeterministicTest(unittest.TestCase):
    def test_committed_voices_match_a_fresh_run(self):
        sample = ["now rock the cradle .mp3", "hmhm good .mp3", "QUILLBERRY.mp3",
                  "it's nice t- shirt .mp3", "the baby seems slepy .mp3"]
        gen = os.path.join(REPO, "tools", "content", "sounds", "generate.py")
        with tempfile.TemporaryDirectory() as tmp:
            args = [PYTHON, gen, "--out", tmp]
            for s in sample:
                args += ["--only", s]
            subprocess.run(args, check=True, stdout=subprocess.DEVNULL)
            for s in sample:
                with self.subTest(name=s):
                    self.assertTrue(filecmp.cmp(os.path.join(tmp, s), os.path.join(RESOURCES, s), shallow=False),
                                    "Resources/%s is stale or the voice is not deterministic" % s)


if __name__ == "__main__":
    unittest.main()
