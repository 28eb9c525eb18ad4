# Sourced by the test scripts: start_xvfb starts a private Xvfb display with Mesa's software OpenGL
# and exports DISPLAY; the display is stopped when the calling shell exits.
start_xvfb() {
  local n
  for n in $(seq 91 140); do
    if [ ! -e "/tmp/.X${n}-lock" ] && [ ! -e "/tmp/.X11-unix/X${n}" ]; then
      break
    fi
  done
  Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp +extension GLX >/tmp/quorvel-xvfb-$n.log 2>&1 &
  QUORVEL_XVFB_PID=$!
  trap 'kill $QUORVEL_XVFB_PID 2>/dev/null || true' EXIT
  export DISPLAY=":$n"
  export LIBGL_ALWAYS_SOFTWARE=1
  local i
  for i in $(seq 1 100); do
    if xdpyinfo >/dev/null 2>&1; then
      return 0
    fi
    sleep 0.1
  done
  echo "Xvfb did not start on :$n" >&2
  return 1
}
