# Sourced by the bench scripts: starts a virtual X server on a free display, logging to
# $1/xvfb.log, and exports DISPLAY. Sets xvfb_pid for the caller's cleanup to stop it.
start_xvfb() { # WORK_DIR
  local display=90
  while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
  Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$1/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
  export DISPLAY=":$display"
}
