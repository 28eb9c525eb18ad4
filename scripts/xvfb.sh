# Sourced by the test scripts: start_xvfb starts a private Xvfb display with Mesa's software OpenGL
# and exports DISPLAY; the display is stopped when the calling shell exits. Xvfb picks a free
# display number itself, so several test runs on one machine do not race for the same one.
start_xvfb() {
  local fifo n
  fifo=$(mktemp -u /tmp/quorvel-xvfb-XXXXXX)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp +extension GLX 3>"$fifo" \
      >/tmp/quorvel-xvfb.$$.log 2>&1 &
  QUORVEL_XVFB_PID=$!
  trap 'kill $QUORVEL_XVFB_PID 2>/dev/null || true' EXIT
  if ! read -r -t 20 n <"$fifo"; then
    rm -f "$fifo"
    echo "Xvfb did not start (see /tmp/quorvel-xvfb.$$.log)" >&2
    return 1
  fi
  rm -f "$fifo"
  export DISPLAY=":$n"
  export LIBGL_ALWAYS_SOFTWARE=1
  local i
  for i in $(seq 1 100); do
    if xdpyinfo >/dev/null 2>&1; then
      return 0
    fi
    sleep 0.1
  done
  echo "Xvfb did not answer on :$n" >&2
  return 1
}
