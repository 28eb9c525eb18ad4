#!/usr/bin/env bash
# Checks that every C++ file of the repository is formatted as .clang-format says: lists the files
# that are not and exits 1 when there are any, changing nothing. Usage: scripts/check-format.sh
# [--fix]; with --fix it formats those files in place instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

fix=0
if [ "${1:-}" = --fix ]; then
  fix=1
fi
clang_format=${CLANG_FORMAT:-clang-format}
if ! command -v "$clang_format" >/dev/null; then
  echo "check-format: $clang_format not found (Debian package clang-format)" >&2
  exit 2
fi

# Tracked and new files alike, but nothing under build folders or ignored paths.
mapfile -d '' files < <(git ls-files -z --cached --others --exclude-standard -- \
  '*.cpp' '*.h' '*.hpp' '*.cc')

flagged=0
for file in "${files[@]}"; do
  [ -f "$file" ] || continue
  if ! "$clang_format" --style=file --dry-run --Werror "$file" >/dev/null 2>&1; then
    if [ "$fix" = 1 ]; then
      "$clang_format" --style=file -i "$file"
      echo "formatted $file"
    else
      echo "not formatted: $file"
    fi
    flagged=$((flagged + 1))
  fi
done

echo "$flagged of ${#files[@]} C++ files differ from .clang-format"
if [ "$fix" = 0 ] && [ "$flagged" -gt 0 ]; then
  exit 1
fi
