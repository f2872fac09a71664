# Shell functions for running the built program as an operator would, under a
# private Xvfb display and in a private network namespace, so that its fixed
# KISS port 127.0.0.1:8100 never meets another program's. Sourced by
# scripts/soak and scripts/bench-resources.

# Re-runs the calling script inside a network namespace of its own, where only
# loopback exists. Call as: in_private_network "$0" "$@"
in_private_network() {
  if [ -n "${QD4KZB_PRIVATE_NET:-}" ]; then
    ip link set lo up
    return
  fi
  local unshare=(unshare -n)
  [ "$(id -u)" -ne 0 ] && unshare=(unshare -rn)
  QD4KZB_PRIVATE_NET=1 exec "${unshare[@]}" "$@"
}

# Starts Xvfb on a free display and exports DISPLAY; SESSION_PIDS collects
# every process started here, ended by id on exit.
SESSION_PIDS=()
end_session() {
  local pid
  for pid in "${SESSION_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${SESSION_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
}
start_display() {
  local fifo="$1/displayfd"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >"$1/xvfb.log" 2>&1 &
  SESSION_PIDS+=($!)
  local display
  read -r display <"$fifo"
  export DISPLAY=":$display"
}

# A copy of the built program in a folder of its own, so that its settings
# files land there, with the station callsign already set.
prepare_terminal() {
  local work="$1" call="$2"
  mkdir -p "$work/term" "$work/home"
  cp build/bin/qd4kzb-terminal "$work/term/"
  printf '%s\r\n' "$call" >"$work/term/stationc.txt"
  export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
    XDG_DATA_HOME="$work/home/.local/share" XDG_RUNTIME_DIR="$work/home"
  chmod 700 "$work/home"
}

start_terminal() {
  "$1/term/qd4kzb-terminal" >"$1/terminal.log" 2>&1 &
  TERMINAL_PID=$!
  SESSION_PIDS+=("$TERMINAL_PID")
}

# Waits until a top-level window of that title is mapped; prints its id.
wait_window() {
  local title="$1" id
  for _ in $(seq 2000); do
    id=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -1) || true
    [ -n "$id" ] && { echo "$id"; return; }
    sleep 0.005
  done
  echo "no window \"$title\" appeared" >&2
  return 1
}

# ENTER on the start window: the first button holds the focus once the window
# has it.
press_enter() {
  local start
  start=$(wait_window Form1)
  xdotool windowfocus --sync "$start" key space
  wait_window "QD4KZB Terminal"
}

# "Connect SOUND MODEM TNC" heads the fixed-width column on the right of the
# main window; then the converse pane gets the keyboard.
connect_tcp() {
  local main="$1" width
  width=$(xdotool getwindowgeometry "$main" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
  xdotool windowfocus --sync "$main"
  xdotool mousemove --window "$main" $((width - 162)) 76 click 1
  sleep 0.5
  xdotool mousemove --window "$main" 400 200 click 1
}
