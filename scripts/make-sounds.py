#!/usr/bin/env python3
"""Synthesises the game's sound effects and its music loops into data/sounds/*.ogg.

Everything is made here from sine, square and noise voices with simple envelopes, written as
WAV and encoded with oggenc (Debian: vorbis-tools). The OGG files are committed, so building and
testing never need this script; run it again after changing a sound:

    scripts/make-sounds.py            # writes data/sounds/
    scripts/make-sounds.py --out DIR  # somewhere else
"""
import argparse
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050


def env_adsr(i, n, attack=0.005, release=0.3):
    """Linear attack, then an exponential-ish fall over the rest (release is the share)."""
    t = i / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    rest = max(0.0, (i / n - (1.0 - release)) / release) if release > 0 else 0.0
    return a * (1.0 - rest) ** 2


def tone(duration, f0, f1=None, wave_kind="sine", volume=0.6, release=0.6, vibrato=0.0):
    """A voice sliding from f0 to f1 (exponential glide)."""
    f1 = f0 if f1 is None else f1
    n = int(duration * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        x = i / max(1, n - 1)
        f = f0 * (f1 / f0) ** x
        if vibrato:
            f *= 1.0 + vibrato * math.sin(2 * math.pi * 6 * i / RATE)
        phase += 2 * math.pi * f / RATE
        if wave_kind == "sine":
            s = math.sin(phase)
        elif wave_kind == "square":
            s = 1.0 if math.sin(phase) >= 0 else -1.0
            s *= 0.5
        elif wave_kind == "triangle":
            s = 2 / math.pi * math.asin(math.sin(phase))
        else:
            raise ValueError(wave_kind)
        out.append(s * volume * env_adsr(i, n, release=release))
    return out


def noise(duration, volume=0.5, release=0.9, lowpass=0.5, seed=1):
    rnd = random.Random(seed)
    n = int(duration * RATE)
    out, y = [], 0.0
    for i in range(n):
        y += lowpass * (rnd.uniform(-1, 1) - y)
        out.append(y * volume * env_adsr(i, n, attack=0.001, release=release))
    return out


def mix(*tracks, offsets=None):
    offsets = offsets or [0.0] * len(tracks)
    n = max(int(o * RATE) + len(t) for t, o in zip(tracks, offsets))
    out = [0.0] * n
    for t, o in zip(tracks, offsets):
        start = int(o * RATE)
        for i, s in enumerate(t):
            out[start + i] += s
    return out


def seq(notes):
    """Concatenates (track) lists."""
    out = []
    for n in notes:
        out.extend(n)
    return out


def midi(m):
    return 440.0 * 2 ** ((m - 69) / 12)


def effects():
    return {
        "shot": mix(tone(0.11, 900, 120, "square", 0.35, release=0.9),
                    noise(0.08, 0.45, lowpass=0.6, seed=2)),
        "hit": mix(noise(0.09, 0.5, lowpass=0.3, seed=3), tone(0.09, 300, 90, "triangle", 0.4)),
        "coin": seq([tone(0.06, midi(83), None, "square", 0.3, release=0.2),
                     tone(0.16, midi(88), None, "square", 0.3, release=0.8)]),
        "jump": tone(0.18, 260, 620, "triangle", 0.5, release=0.5),
        "hurt": mix(tone(0.25, 420, 110, "square", 0.35, release=0.7, vibrato=0.08),
                    noise(0.12, 0.25, seed=4)),
        "death": seq([tone(0.18, midi(67), midi(64), "square", 0.3, release=0.3),
                      tone(0.18, midi(63), midi(60), "square", 0.3, release=0.3),
                      tone(0.5, midi(59), midi(47), "square", 0.3, release=0.8, vibrato=0.03)]),
        "portal": mix(tone(0.9, 200, 1600, "sine", 0.35, release=0.5, vibrato=0.05),
                      tone(0.9, 300, 2400, "triangle", 0.2, release=0.5)),
        "button": tone(0.05, 1200, 900, "triangle", 0.45, release=0.8),
        "reward": seq([tone(0.09, midi(72), None, "square", 0.28, release=0.3),
                       tone(0.09, midi(76), None, "square", 0.28, release=0.3),
                       tone(0.09, midi(79), None, "square", 0.28, release=0.3),
                       tone(0.4, midi(84), None, "square", 0.28, release=0.9, vibrato=0.01)]),
    }


def music(chords, bpm, lead_pattern, bass_wave, lead_wave, bars_per_chord=1, seed=5):
    """A loop: per chord a bar of eight eighth notes of arpeggio over a bass pulse."""
    eighth = 60.0 / bpm / 2
    lead, bass, hats = [], [], []
    for root, kind in chords:
        third = 3 if kind == "m" else 4
        tones = [root, root + third, root + 7, root + 12]
        for _ in range(bars_per_chord):
            for step in range(8):
                m = tones[lead_pattern[step] % 4] + 12
                lead.extend(tone(eighth, midi(m), None, lead_wave, 0.16, release=0.7))
                b = root - 12 if step % 4 == 0 else root
                bass.extend(tone(eighth, midi(b), None, bass_wave, 0.22, release=0.5))
                hats.extend(noise(eighth, 0.05 if step % 2 else 0.09, release=0.95,
                                  lowpass=0.9, seed=seed + step))
    out = mix(lead, bass, hats)
    return out


def write_wav(path, samples):
    peak = max(1e-6, max(abs(s) for s in samples))
    gain = min(1.0, 0.89 / peak)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s * gain)) * 32767))
                               for s in samples))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "data", "sounds"))
    args = parser.parse_args()
    if not shutil.which("oggenc"):
        sys.exit("make-sounds: oggenc not found (apt-get install vorbis-tools)")
    os.makedirs(args.out, exist_ok=True)
    sounds = effects()
    # Menu: calm, minor; level: faster and brighter.
    sounds["menu_music"] = music([(57, "m"), (53, ""), (48, ""), (55, "")], 96,
                                 [0, 1, 2, 3, 2, 1, 2, 1], "triangle", "triangle",
                                 bars_per_chord=2)
    sounds["level_music"] = music([(52, "m"), (48, ""), (55, ""), (50, "")], 140,
                                  [0, 2, 1, 3, 0, 2, 3, 2], "square", "square",
                                  bars_per_chord=2)
    # Each later planet and the bosses get a loop of their own: the ice airy, the lava heavy, the
    # bosses fast and tense.
    sounds["frozen_music"] = music([(57, ""), (52, "m"), (53, ""), (55, "")], 120,
                                   [0, 3, 2, 1, 0, 2, 1, 3], "triangle", "square",
                                   bars_per_chord=2, seed=7)
    sounds["lava_music"] = music([(45, "m"), (41, ""), (43, ""), (40, "m")], 128,
                                 [0, 1, 0, 2, 3, 2, 1, 0], "square", "square",
                                 bars_per_chord=2, seed=11)
    sounds["boss_music"] = music([(50, "m"), (50, "m"), (46, ""), (48, "")], 160,
                                 [0, 2, 0, 3, 0, 2, 1, 2], "square", "square",
                                 bars_per_chord=1, seed=13)
    with tempfile.TemporaryDirectory() as tmp:
        for name, samples in sounds.items():
            wav = os.path.join(tmp, name + ".wav")
            write_wav(wav, samples)
            ogg = os.path.join(args.out, name + ".ogg")
            quality = "0" if name.endswith("_music") else "2"
            subprocess.run(["oggenc", "-Q", "-q", quality, "-o", ogg, wav], check=True)
            print(f"{ogg}: {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
