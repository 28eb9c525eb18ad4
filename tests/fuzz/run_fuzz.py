#!/usr/bin/env python3
"""Runs one libFuzzer target under ctest: first every saved regression input, then a fuzzing run of
a fixed time over a fresh copy of the seed corpus. Exits non-zero when the target crashes."""
import pathlib
import shutil
import subprocess
import sys

# Longest input each target is given. The text readers do work for every byte (and for every
# character of a font list, a glyph load) that the comparison tracing makes dear, so their inputs
# are kept as short as reaches each reader's rules: long lines, numbers past every range, several
# records, the screen's edges; their seeds fit within these lengths. A font list long enough to meet
# the list's character limit loads a glyph for each of its 255 characters: that limit is left to the
# unit tests.
MAX_LEN = {
    "codepage": 1024,
    "config": 192,
    "font_list": 48,
    "map_segment": 96,
    "path_resolve": 256,
    "text_screen": 128,
    "tile_definition": 512,
}
DEFAULT_MAX_LEN = 4096


def main() -> int:
    target, name, seconds, fuzz_dir, work_dir = sys.argv[1:6]
    fuzz_dir = pathlib.Path(fuzz_dir)
    work = pathlib.Path(work_dir) / name
    shutil.rmtree(work, ignore_errors=True)
    corpus = work / "corpus"
    artifacts = work / "artifacts"
    corpus.mkdir(parents=True)
    artifacts.mkdir(parents=True)

    regressions = sorted((fuzz_dir / "regressions" / name).glob("*"))
    if regressions:
        print(f"replaying {len(regressions)} regression inputs")
        run = subprocess.run([target, *map(str, regressions)])
        if run.returncode != 0:
            return run.returncode

    seeds = fuzz_dir / "corpus" / name
    if seeds.is_dir():
        for f in seeds.iterdir():
            if f.is_file():
                shutil.copy(f, corpus / f.name)

    max_len = MAX_LEN.get(name, DEFAULT_MAX_LEN)
    run = subprocess.run([target, f"-max_total_time={seconds}", f"-max_len={max_len}",
                          "-rss_limit_mb=2048", "-timeout=10", f"-artifact_prefix={artifacts}/",
                          str(corpus)])
    if run.returncode != 0:
        print(f"crash inputs are in {artifacts}; copy them to "
              f"{fuzz_dir / 'regressions' / name} to keep them as regression tests")
    return run.returncode


if __name__ == "__main__":
    sys.exit(main())
