#!/usr/bin/env bash
# Runs a command as under a screen reader: its own X server (Xvfb), its own session bus and the
# accessibility bus, with Qt's accessibility bridge on. Used by the tests and benchmarks that must see
# what a screen reader is told.
#   scripts/avec-lecteur-ecran.sh <command> [arguments...]
#   QUINOLA_ROBOT=60 scripts/avec-lecteur-ecran.sh <command>   (a listener attached for 60 s, python3-pyatspi)
set -euo pipefail
if [ "${1:-}" != "--dans-la-session" ]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" dbus-run-session -- "$0" --dans-la-session "$@"
fi
shift
lanceur=/usr/libexec/at-spi-bus-launcher
[ -x "$lanceur" ] || lanceur=/usr/lib/at-spi2-core/at-spi-bus-launcher
"$lanceur" --launch-immediately >/dev/null 2>&1 &
bus=$!
trap 'kill "$bus" 2>/dev/null || true' EXIT
# The accessibility bus answers once it is up.
for _ in $(seq 1 50); do
  if dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; then
    break
  fi
  sleep 0.1
done
# With QUINOLA_ROBOT=<seconds>, a listener stands for the screen reader and hears every event.
robot=
if [ -n "${QUINOLA_ROBOT:-}" ]; then
  /usr/bin/python3 "$(dirname "$0")/robot-lecteur-ecran.py" "$QUINOLA_ROBOT" &
  robot=$!
  sleep 2
fi
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
code=0
"$@" || code=$?
if [ -n "$robot" ]; then wait "$robot" || true; fi
exit "$code"
