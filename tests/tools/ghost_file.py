#!/usr/bin/env python3
"""Plays a finished adventure run and reads its recording with nothing but Python's own bz2 and struct."""
import bz2
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

dev, script = sys.argv[1], sys.argv[2]
with tempfile.TemporaryDirectory() as data:
    subprocess.run([dev, "play", script, "--data-dir", data, "--no-shots"], check=True)
    wrapped = (Path(data) / "Level0_NewRecord_v2.bz2").read_bytes()

size = struct.unpack_from("<i", wrapped)[0]
raw = bz2.decompress(wrapped[4:])
assert len(raw) == size and size >= 256 and size & (size - 1) == 0, f"unpacked {len(raw)} of {size} bytes"

version, at = struct.unpack_from("<i", raw)[0], 4
length = shift = 0
while True:
    byte = raw[at]
    at += 1
    length |= (byte & 0x7F) << shift
    shift += 7
    if byte < 0x80:
        break
player = raw[at : at + length].decode()
at += length
level, car, paint, wheel, duration, frames = struct.unpack_from("<iiiifi", raw, at)
at += 24
times = []
for _ in range(frames):
    timestamp, states = struct.unpack_from("<fi", raw, at)
    at += 8
    poses = [struct.unpack_from("<ffff", raw, at + 16 * i) for i in range(states)]
    at += 16 * states
    assert states == 3 and all(0 <= rotation < 360 for *_, rotation in poses), poses
    times.append(timestamp)

assert version == 2 and level == 0 and car == 0, (version, level, car)
assert frames > 20 and times == sorted(times) and duration > 10, (frames, duration)
assert not raw[at:].strip(b"\0"), "the tail past the record is not zero"
print(f"{player!r}: level {level}, car {car}, {frames} frames over {duration:.1f} s")
