#!/usr/bin/env bash
# Runs last in the suite: fails when a process started by a test of this build is still alive (a browser
# and its driver, a server, an X server...). Such a process works in the build folder or was started from
# it. They get a few seconds to finish stopping; those left are named, and the test that started them is
# the one to mend.
#   tests/support/processus_restants.sh <build folder>
set -uo pipefail
construction=$(realpath "$1")
cd /  # the check itself works outside the build folder

parent() { awk '/^PPid:/ { print $2 }' "/proc/$1/status" 2>/dev/null; }
# This script and its parents (ctest, the shell that called it) are not leftovers, nor what that shell runs
# beside ctest (`cd build && ctest | tail`).
exclus=" $$ "
p=$$
while [ "$p" -gt 1 ]; do
  p=$(parent "$p") || break
  [ -n "$p" ] || break
  exclus+="$p "
done
ctest_pid=$(parent $$)
shell_pid=$(parent "$ctest_pid")

# A test still running (one that does not wait for this check) and what it started descend from ctest; a
# leftover was handed to init or to a session's reaper when its test ended.
descend_de_ctest() {
  local p=$1
  while [ -n "$p" ] && [ "$p" -gt 1 ]; do
    [ "$p" = "$ctest_pid" ] && return 0
    p=$(parent "$p")
  done
  return 1
}

restants() {
  local d pid dossier ligne
  for d in /proc/[0-9]*; do
    pid=${d#/proc/}
    case "$exclus" in *" $pid "*) continue ;; esac
    [ "$(parent "$pid")" = "$shell_pid" ] && continue
    dossier=$(readlink "$d/cwd" 2>/dev/null) || continue
    ligne=$(tr '\0' ' ' <"$d/cmdline" 2>/dev/null) || continue
    [ -n "$ligne" ] || continue  # a kernel thread or a process that just ended
    [[ "$ligne" == *processus_restants.sh* ]] && continue
    if [[ "$dossier/" == "$construction/"* || "$ligne" == *"$construction/"* ]]; then
      descend_de_ctest "$pid" || printf '%s %s\n' "$pid" "${ligne:0:200}"
    fi
  done
}

fin=$((SECONDS + 10))
while :; do
  liste=$(restants)
  [ -z "$liste" ] && { echo "Aucun processus laissé par les tests."; exit 0; }
  [ "$SECONDS" -lt "$fin" ] || break
  sleep 0.5
done
echo "Processus laissés par les tests de $construction :" >&2
sed 's/^/  /' <<<"$liste" >&2
exit 1
