#!/usr/bin/env python3
"""A configure that finds neither GoogleTest nor Google Benchmark still sets up the game, the
headless engine and the tools, and says which test parts it leaves out.

Usage: test_configure_without_test_libraries.py <cmake> <repo root>. Prints "N passed, N failed"."""
import pathlib
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "e2e"))
from e2e_common import check, summary  # noqa: E402

NOTES = ("GoogleTest not found: skipping the unit tests and the SDL backend tests",
         "Google Benchmark not found: skipping the benchmarks")
BUILT = ("quorvel", "quorvel-headless", "contentgen")
LEFT_OUT = ("quorvel_unit_tests", "quorvel_sdl_tests", "bench_content", "bench_atlas")


def main():
    cmake, root = sys.argv[1], sys.argv[2]
    build = pathlib.Path(tempfile.mkdtemp(prefix="quorvel_no_test_libs_"))
    try:
        configure = subprocess.run(
            [cmake, "-S", root, "-B", str(build), "-G", "Ninja",
             "-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON", "-DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON"],
            capture_output=True, text=True)
        if not check(configure.returncode == 0, "the configure succeeds"):
            print(configure.stdout[-3000:], configure.stderr[-3000:])
            return summary()
        for note in NOTES:
            check(note in configure.stdout, "the configure says: " + note)
        # Every output Ninja can build, executables under their paths in the build folder.
        targets = subprocess.run([cmake, "--build", str(build), "--", "-t", "targets", "all"],
                                 capture_output=True, text=True).stdout
        names = {pathlib.PurePath(line.split(":")[0]).name for line in targets.splitlines()}
        for target in BUILT:
            check(target in names, "the build has the target " + target)
        for target in LEFT_OUT:
            check(target not in names, "the build leaves out " + target)
    finally:
        shutil.rmtree(build, ignore_errors=True)
    return summary()


if __name__ == "__main__":
    sys.exit(main())
