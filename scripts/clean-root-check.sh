#!/usr/bin/env bash
# Checks that the README's two commands work on a machine that has nothing installed: builds a
# minimal Debian 12 root with mmdebstrap from the package archive this machine's apt uses, copies
# the working tree in and, inside that root,
#   1. runs the play command (scripts/run-game.sh) on a display of this machine, lets the game run
#      a few seconds and quits it with Left Alt + Escape (it must end with exit code 0);
#   2. runs the test command (scripts/test.sh) in full.
# A failure usually means a package missing from scripts/install-deps.sh; the logs of both steps
# are kept in the output folder. Needs root, mmdebstrap, Xvfb and xdotool on this machine.
# Slow (a fresh build of everything): a manual check, not part of scripts/test.sh.
#
# Usage: scripts/clean-root-check.sh [output folder]      (default: build/clean-root)
#   QUORVEL_FUZZ_SECONDS   fuzz time per target inside the root (default 5)
#   QUORVEL_KEEP_ROOT=1    keep the root afterwards (it is removed by default)
#   QUORVEL_CLEAN_ROOT_CPUS  processors the builds inside may use (default 0-5)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$repo/build/clean-root}" && cd "${1:-$repo/build/clean-root}" && pwd)
fuzz_seconds=${QUORVEL_FUZZ_SECONDS:-5}
play_seconds=8

if [ "$(id -u)" -ne 0 ]; then
  echo "clean-root-check: needs root (chroot and mounts)" >&2
  exit 2
fi
for tool in mmdebstrap Xvfb xdotool xdpyinfo; do
  if ! command -v "$tool" >/dev/null; then
    echo "clean-root-check: $tool is missing here (apt-get install mmdebstrap xvfb xdotool x11-utils)" >&2
    exit 2
  fi
done

# The archive as this machine's apt is configured for it (bookworm and its update suites).
mapfile -t sources < <(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Created-By: Packages' |
  awk '$2 ~ /^bookworm(-updates|-security)?$/ { print "deb " $1 " " $2 " main" }' | sort -u)
if [ ${#sources[@]} -eq 0 ]; then
  echo "clean-root-check: no bookworm archive in this machine's apt sources" >&2
  exit 2
fi

root="$out/root"
log_play="$out/play.log"
log_test="$out/test.log"
mounted=()
xvfb_pid=
cleanup() {
  local m
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    m=${mounted[$i]}
    umount -l "$m" 2>/dev/null || true
  done
  if [ "${QUORVEL_KEEP_ROOT:-0}" != 1 ] && [ -d "$root" ]; then
    rm -rf --one-file-system "$root"
  fi
}
trap cleanup EXIT

bind() { # bind <host path> <path inside the root>
  mkdir -p "$root$2"
  mount --bind "$1" "$root$2"
  mounted+=("$root$2")
}

echo "== making a minimal Debian 12 root in $root"
rm -rf --one-file-system "$root"
mmdebstrap --variant=minbase --quiet bookworm "$root" "${sources[@]}"

echo "== copying the working tree in"
mkdir -p "$root/src/quorvel"
(cd "$repo" && git ls-files -z --cached --others --exclude-standard |
  tar --null -T - -cf - --ignore-failed-read) | tar -xf - -C "$root/src/quorvel"

mount -t proc proc "$root/proc" && mounted+=("$root/proc")
mount -t sysfs sysfs "$root/sys" && mounted+=("$root/sys")
bind /dev /dev
mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts" && mounted+=("$root/dev/pts")
mount -t tmpfs tmpfs "$root/tmp" && mounted+=("$root/tmp")
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true

# The play command gets a display of this machine (so the root holds only what the game needs).
mkdir -p "$root/tmp/.X11-unix"
fifo=$(mktemp -u /tmp/quorvel-clean-root-xvfb-XXXXXX)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp +extension GLX 3>"$fifo" \
  >"$out/xvfb.log" 2>&1 &
xvfb_pid=$!
display_number=
read -r -t 20 display_number <"$fifo" || true
rm -f "$fifo"
if [ -z "$display_number" ]; then
  echo "clean-root-check: Xvfb did not start (see $out/xvfb.log)" >&2
  exit 2
fi
bind /tmp/.X11-unix /tmp/.X11-unix
display=":$display_number"

# At most six processors for the builds inside (the scripts there size their jobs by nproc).
cpus=${QUORVEL_CLEAN_ROOT_CPUS:-0-5}
in_root() { # in_root <command...>: runs a command inside the root with a fresh environment
  taskset -c "$cpus" chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 TERM=dumb "$@"
}

failed=0

echo "== play command: scripts/run-game.sh (log: $log_play)"
in_root /usr/bin/env DISPLAY="$display" bash -c 'cd /src/quorvel && exec scripts/run-game.sh' \
  >"$log_play" 2>&1 &
game=$!
# The first start installs packages and builds; wait for the game's window, then for a few seconds.
window=
for _ in $(seq 1 1800); do
  if ! kill -0 "$game" 2>/dev/null; then break; fi
  window=$(DISPLAY=$display xdotool search --onlyvisible --name . 2>/dev/null | head -n 1 || true)
  if [ -n "$window" ]; then break; fi
  sleep 1
done
if [ -n "$window" ]; then
  sleep "$play_seconds"
  DISPLAY=$display xdotool windowfocus --sync "$window" 2>/dev/null || true
  DISPLAY=$display xdotool keydown alt+Escape
  sleep 0.3
  DISPLAY=$display xdotool keyup alt+Escape
fi
game_status=0
for _ in $(seq 1 30); do
  if ! kill -0 "$game" 2>/dev/null; then break; fi
  sleep 1
done
if kill -0 "$game" 2>/dev/null; then
  echo "   the game did not end after Left Alt + Escape" >&2
  kill "$game" 2>/dev/null || true
  failed=1
fi
wait "$game" || game_status=$?
if [ -z "$window" ]; then
  echo "   FAILED: no game window appeared (exit code $game_status); end of the log:"
  tail -n 30 "$log_play"
  failed=1
elif [ "$game_status" -ne 0 ]; then
  echo "   FAILED: the game ended with exit code $game_status; end of the log:"
  tail -n 30 "$log_play"
  failed=1
else
  echo "   passed: window shown, game ran ${play_seconds} s and quit with exit code 0"
fi
if [ -s "$root/src/quorvel/game/CORE/warnings.log" ]; then
  echo "   warnings.log of that run:"
  sed 's/^/     /' "$root/src/quorvel/game/CORE/warnings.log" | head -n 20
fi

echo "== test command: scripts/test.sh (log: $log_test)"
if in_root /usr/bin/env QUORVEL_FUZZ_SECONDS="$fuzz_seconds" \
  bash -c 'cd /src/quorvel && exec scripts/test.sh' >"$log_test" 2>&1; then
  echo "   passed: $(grep -E 'tests passed' "$log_test" | tr '\n' ';')"
else
  echo "   FAILED; failing tests and the end of the log:"
  grep -E '\*\*\*Failed|Failed  |\(Failed\)|not found|No such file|command not found' "$log_test" |
    sort -u | head -n 40 || true
  tail -n 30 "$log_test"
  failed=1
fi

if [ "$failed" -eq 0 ]; then
  echo "clean-root-check: both README commands work on a clean Debian 12 root"
fi
exit $failed
