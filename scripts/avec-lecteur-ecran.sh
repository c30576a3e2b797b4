#!/usr/bin/env bash
# Runs a command as under a screen reader: its own X server (Xvfb), its own session bus and the
# accessibility bus, with Qt's accessibility bridge on. Used by the tests and benchmarks that must see
# what a screen reader is told.
#   scripts/avec-lecteur-ecran.sh <command> [arguments...]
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
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$@"
