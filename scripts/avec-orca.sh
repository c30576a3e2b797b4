#!/usr/bin/env bash
# Lance une commande sous un vrai lecteur d'écran : Orca (paquet Debian), sur un serveur X privé (Xvfb), avec
# son propre bus de session, son propre bus d'accessibilité et son propre dossier personnel. Deux passages,
# même du même utilisateur, ne se voient pas. Ce qu'Orca dit s'écrit, un texte par ligne, dans le fichier que
# nomme QUINOLA_PAROLE_ORCA ; la voix elle-même est coupée (ni son ni speech-dispatcher).
#   scripts/avec-orca.sh commande [arguments...]
# La commande a au plus QUINOLA_DUREE_ORCA secondes (600 par défaut) ; tout ce qui a été lancé ici est
# arrêté à la fin. Sort avec 77 (test sauté) et la raison quand Orca ne peut pas être installé.
set -euo pipefail
ici=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" = "--dans-la-session" ]; then
  shift
  # Le bus d'accessibilité, puis Orca quand il répond.
  lanceur=/usr/libexec/at-spi-bus-launcher
  [ -x "$lanceur" ] || lanceur=/usr/lib/at-spi2-core/at-spi-bus-launcher
  "$lanceur" --launch-immediately >"$QUINOLA_DOSSIER_ORCA/bus.log" 2>&1 &
  for _ in $(seq 1 100); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    sleep 0.1
  done
  # Orca tel qu'il est livré, avec trois retouches faites de l'extérieur : chaque texte qu'il dit est écrit
  # dans le fichier de parole (ligne par ligne, aussitôt) ; la parole reste active mais sans synthèse ; il
  # ne cherche pas d'autre Orca du même utilisateur sur la machine (celui d'un autre passage, sur d'autres
  # bus, n'est pas le sien).
  # Avec QUINOLA_ORCA_DEBOGAGE=<fichier>, le journal de débogage d'Orca y est écrit.
  /usr/bin/python3 - "$QUINOLA_PAROLE_ORCA" -u "$QUINOLA_DOSSIER_ORCA/reglages" --disable=braille \
    ${QUINOLA_ORCA_DEBOGAGE:+--debug-file="$QUINOLA_ORCA_DEBOGAGE"} >"$QUINOLA_DOSSIER_ORCA/orca.log" 2>&1 <<'FIN' &
import sys

from orca import speech

parole = open(sys.argv[1], "a", buffering=1, encoding="utf-8")
dit = speech._speak


def _speak(texte, acss, interrompre):
    parole.write(" ".join(str(texte).split()) + "\n")
    return dit(texte, acss, interrompre)


speech._speak = _speak
speech.init = lambda: None
# run_path rendrait une copie de l'espace du script : la retouche doit être dans celui où main() lit.
orca = {"__name__": "orca_sous_essai", "__file__": "/usr/bin/orca"}
with open("/usr/bin/orca", encoding="utf-8") as source:
    exec(compile(source.read(), "/usr/bin/orca", "exec"), orca)
orca["otherOrcas"] = lambda: []
sys.argv = ["orca"] + sys.argv[2:]
sys.exit(orca["main"]())
FIN
  orca=$!
  # Orca est prêt quand il a dit sa première phrase (« Screen reader on »).
  for _ in $(seq 1 300); do
    [ -s "$QUINOLA_PAROLE_ORCA" ] && break
    kill -0 "$orca" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$QUINOLA_PAROLE_ORCA" ]; then
    echo "Orca n'a pas démarré :" >&2
    cat "$QUINOLA_DOSSIER_ORCA/orca.log" >&2
    exit 1
  fi
  export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  unset QT_QPA_PLATFORMTHEME WAYLAND_DISPLAY
  code=0
  timeout --kill-after=10 "${QUINOLA_DUREE_ORCA:-600}" "$@" || code=$?
  [ "$code" -ne 124 ] || echo "La commande a dépassé ${QUINOLA_DUREE_ORCA:-600} s sous Orca." >&2
  if [ "$code" -ne 0 ]; then
    echo "--- Orca a dit (fin) :" >&2
    tail -n 40 "$QUINOLA_PAROLE_ORCA" >&2
  fi
  exit "$code"
fi

[ $# -ge 1 ] || { echo "usage : $0 commande [arguments...]" >&2; exit 2; }
# Orca, Xvfb, les bus et xdotool : installés par apt-get quand ils manquent et que l'on est root.
paquets=(orca xvfb xdotool at-spi2-core dbus dbus-bin)
manque=()
for p in "${paquets[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || manque+=("$p")
done
if [ ${#manque[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -o DPkg::Lock::Timeout=300 --no-install-recommends \
      "${manque[@]}" >/dev/null 2>&1 || true
  fi
  for p in "${manque[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
      echo "Test sauté : le paquet $p n'est pas installé et ne peut pas l'être ici (apt-get, en root)."
      exit 77
    fi
  done
fi

dossier=$(mktemp -d "${TMPDIR:-/tmp}/avec-orca.XXXXXX")
serveur=
session=
fin() {
  local code=$?
  # Ce qu'a lancé la session (Orca, le bus d'accessibilité et son registre) est dans son groupe.
  if [ -n "$session" ]; then kill -TERM -- "-$session" 2>/dev/null || true; wait "$session" 2>/dev/null || true; fi
  if [ -n "$serveur" ]; then kill "$serveur" 2>/dev/null || true; wait "$serveur" 2>/dev/null || true; fi
  rm -rf "$dossier"
  exit "$code"
}
trap fin EXIT

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$dossier/affichage" 2>"$dossier/xvfb.log" &
serveur=$!
for _ in $(seq 1 100); do
  [ -s "$dossier/affichage" ] && break
  kill -0 "$serveur" 2>/dev/null || { cat "$dossier/xvfb.log" >&2; exit 1; }
  sleep 0.1
done
[ -s "$dossier/affichage" ] || { echo "Xvfb n'a pas démarré" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$dossier/affichage")"

# Un dossier personnel et des dossiers XDG à ce passage : les réglages d'Orca, ses caches, le dossier
# d'exécution où vivent les bus.
mkdir -p "$dossier/maison" "$dossier/execution" "$dossier/reglages"
chmod 700 "$dossier/execution"
export HOME="$dossier/maison" XDG_RUNTIME_DIR="$dossier/execution" XDG_CONFIG_HOME="$dossier/maison/.config" \
  XDG_DATA_HOME="$dossier/maison/.local/share" XDG_CACHE_HOME="$dossier/maison/.cache"
export QUINOLA_DOSSIER_ORCA="$dossier" QUINOLA_PAROLE_ORCA="$dossier/parole.txt"
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
: >"$QUINOLA_PAROLE_ORCA"
setsid dbus-run-session -- "$ici/avec-orca.sh" --dans-la-session "$@" &
session=$!
code=0
wait "$session" || code=$?
exit "$code"
