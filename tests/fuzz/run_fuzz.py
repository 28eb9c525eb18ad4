#!/usr/bin/env python3
"""Runs one libFuzzer target under ctest: first every saved regression input, then a fuzzing run of
a fixed time over a fresh copy of the seed corpus. Exits non-zero when the target crashes."""
import pathlib
import shutil
import subprocess
import sys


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

    run = subprocess.run([target, f"-max_total_time={seconds}", "-rss_limit_mb=2048",
                          "-timeout=10", f"-artifact_prefix={artifacts}/", str(corpus)])
    if run.returncode != 0:
        print(f"crash inputs are in {artifacts}; copy them to "
              f"{fuzz_dir / 'regressions' / name} to keep them as regression tests")
    return run.returncode


if __name__ == "__main__":
    sys.exit(main())
