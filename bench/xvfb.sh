# Sourced by the bench scripts: a virtual X server that only this run can use.
#
#   start_xvfb WORK_DIR      starts it, logs to WORK_DIR/xvfb.log, exports DISPLAY and XAUTHORITY,
#                            sets xvfb_pid for the caller's cleanup to stop
#   require_private_display  before each program measured: fails (and says who) unless no client
#                            but the one asking is connected
#   stop_started PID...      the cleanup's part: stops each process given (empty ones skipped)
#
# The server picks a display number that is free when it starts (-displayfd), listens on no
# network port, and lets in only clients holding the cookie made for this run (-auth), kept in
# WORK_DIR, which only its owner can read. So no other program's window can land in a capture
# or take a share of the server while the figures are taken.

stop_started() { # PID...
  local pid
  for pid in "$@"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
  done
}

start_xvfb() { # WORK_DIR
  local work="$1" cookie
  for tool in Xvfb xauth xrestop; do
    command -v "$tool" >/dev/null 2>&1 || { echo "bench: $tool is missing (scripts/setup.sh installs it)" >&2; return 1; }
  done
  chmod 700 "$work"
  cookie="$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')"
  [ ${#cookie} -eq 32 ] || { echo "bench: could not make a cookie for the X server" >&2; return 1; }
  # The server reads every cookie in its file, whatever display the entry names; clients look
  # theirs up by display number, added once the server has chosen it.
  : >"$work/xvfb-server.auth"
  : >"$work/xauthority"
  xauth -q -f "$work/xvfb-server.auth" add :0 MIT-MAGIC-COOKIE-1 "$cookie"
  : >"$work/xvfb-display"
  Xvfb -displayfd 3 -auth "$work/xvfb-server.auth" -nolisten tcp -screen 0 1280x1024x24 \
    3>"$work/xvfb-display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local display=""
  for _ in $(seq 100); do
    display="$(tr -dc '0-9' <"$work/xvfb-display")"
    [ -n "$display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$display" ]; then
    echo "bench: the X server did not start:" >&2
    cat "$work/xvfb.log" >&2
    return 1
  fi
  xauth -q -f "$work/xauthority" add ":$display" MIT-MAGIC-COOKIE-1 "$cookie"
  export DISPLAY=":$display" XAUTHORITY="$work/xauthority"
  # Without the cookie the server must say no; else it is not the private one asked for.
  if XAUTHORITY=/dev/null xrestop -b -m 1 >/dev/null 2>&1; then
    echo "bench: the X server on $DISPLAY lets clients in without its cookie; not measuring" >&2
    return 1
  fi
  require_private_display
}

# The clients connected to the display, but for the server's own and the one listing them.
display_clients() {
  xrestop -b -m 1 2>/dev/null | awk '
    /^[0-9]+ - / { base = ""; name = $0; sub(/^[0-9]+ - /, "", name); next }
    /res_base/ { if ($3 != "0" && name !~ /^xrestop /) print name }'
}

require_private_display() {
  local others=""
  # A program just ended may take a moment to be gone from the server.
  for _ in $(seq 30); do
    others="$(display_clients)"
    [ -z "$others" ] && return 0
    sleep 0.1
  done
  echo "bench: another client is connected to $DISPLAY; not measuring:" >&2
  printf '  %s\n' "$others" >&2
  return 1
}
