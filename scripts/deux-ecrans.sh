#!/usr/bin/env bash
# Lance une commande sur un serveur X privé à deux moniteurs côte à côte, comme dans une salle :
# l'écran de l'opérateur (1280 x 1024, à gauche, principal) et celui de la salle (1920 x 1080, à droite).
#   scripts/deux-ecrans.sh [--un-ecran] commande [arguments...]
# Avec --un-ecran : un seul écran de 1920 x 1080, celui d'un ordinateur sans écran de salle ; avec
# --un-ecran=1366x768 un écran de cette taille. --panneau=N réserve N pixels en bas de l'écran, comme le
# panneau d'un bureau (le gestionnaire de fenêtres les retire de la zone de travail). Avec --portable[=LxH] :
# un portable de 1366 x 768 (à gauche, principal) avec son panneau de 40 pixels en bas (tint2), et l'écran de
# la salle à sa droite (1920 x 1080, ou LxH) ; --taille-portable=LxH (avant ou après) donne au portable
# une autre taille, toujours à environ 96 ppp.
# La commande trouve les places dans QUINOLA_ECRAN_SALLE (le moniteur de la salle, pour xrandr --setmonitor),
# QUINOLA_CADRE_DEUX et QUINOLA_CADRE_UN (la taille de l'écran X avec et sans lui, pour xrandr --fb).
# Le numéro d'affichage est choisi libre par Xvfb lui-même (-displayfd). Sort avec 77 (test sauté) et
# la raison quand Xvfb ou xrandr manque.
set -euo pipefail
for outil in Xvfb xrandr; do
  if ! command -v "$outil" >/dev/null 2>&1; then
    echo "Test sauté : $outil n'est pas installé (paquets xvfb et x11-xserver-utils)."
    exit 77
  fi
done
un_ecran=0
taille=3200x1080x24
panneau=0
portable=0
taille_portable=1366x768
operateur=1280/339x1024/271+0+0
salle=1920/508x1080/286+1280+0
seul=1280x1024
while [ $# -ge 1 ]; do
  case "$1" in
    --un-ecran) un_ecran=1; taille=1920x1080x24; shift ;;
    --un-ecran=*) un_ecran=1; taille="${1#--un-ecran=}x24"; shift ;;
    --panneau=*) panneau="${1#--panneau=}"; shift ;;
    --portable|--portable=*)
      portable=1
      projecteur=1920x1080
      [ "$1" = --portable ] || projecteur="${1#--portable=}"
      shift ;;
    --taille-portable=*) taille_portable="${1#--taille-portable=}"; shift ;;
    *) break ;;
  esac
done
if [ "$portable" = 1 ]; then
  l=${projecteur%x*} h=${projecteur#*x}
  lp=${taille_portable%x*} hp=${taille_portable#*x}
  # Des moniteurs d'environ 96 ppp, en millimètres pour xrandr.
  operateur="$lp/$((lp * 254 / 960))x$hp/$((hp * 254 / 960))+0+0"
  salle="$l/$((l * 254 / 960))x$h/$((h * 254 / 960))+$lp+0"
  seul="$taille_portable"
  taille="$((lp + l))x$((h > hp ? h : hp))x24"
fi
[ $# -ge 1 ] || { echo "usage : $0 [--un-ecran[=LxH]] [--portable[=LxH]] [--taille-portable=LxH] [--panneau=N] commande [arguments...]" >&2; exit 2; }

dossier=$(mktemp -d "${TMPDIR:-/tmp}/deux-ecrans.XXXXXX")
serveur=
gestionnaire=
panneau_pid=
fin() {
  if [ -n "$panneau_pid" ]; then kill "$panneau_pid" 2>/dev/null || true; wait "$panneau_pid" 2>/dev/null || true; fi
  if [ -n "$gestionnaire" ]; then kill "$gestionnaire" 2>/dev/null || true; wait "$gestionnaire" 2>/dev/null || true; fi
  if [ -n "$serveur" ]; then kill "$serveur" 2>/dev/null || true; wait "$serveur" 2>/dev/null || true; fi
  rm -rf "$dossier"
}
trap fin EXIT

# -noreset garde les moniteurs quand le dernier client s'en va.
Xvfb -displayfd 3 -screen 0 "$taille" -noreset -nolisten tcp 3>"$dossier/affichage" 2>"$dossier/xvfb.log" &
serveur=$!
for _ in $(seq 1 100); do
  [ -s "$dossier/affichage" ] && break
  kill -0 "$serveur" 2>/dev/null || { cat "$dossier/xvfb.log" >&2; exit 1; }
  sleep 0.1
done
[ -s "$dossier/affichage" ] || { echo "Xvfb n'a pas démarré" >&2; cat "$dossier/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$dossier/affichage")"
if [ "$un_ecran" = 0 ]; then
  xrandr --setmonitor '*OPERATEUR' "$operateur" screen >/dev/null
  xrandr --setmonitor SALLE "$salle" none >/dev/null
fi
export QUINOLA_ECRAN_SALLE="$salle" QUINOLA_CADRE_DEUX="${taille%x24}" QUINOLA_CADRE_UN="$seul"
# Un gestionnaire de fenêtres comme sur un bureau (qui donne le clavier à une fenêtre qui s'affiche) ;
# sans openbox, le serveur nu.
if command -v openbox >/dev/null 2>&1; then
  cat >"$dossier/rc.xml" <<FIN
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <margins><top>0</top><bottom>$panneau</bottom><left>0</left><right>0</right></margins>
</openbox_config>
FIN
  openbox --sm-disable --config-file "$dossier/rc.xml" >"$dossier/openbox.log" 2>&1 &
  gestionnaire=$!
  sleep 0.5
fi
# Le panneau du portable, sur son propre moniteur (le premier) : il réserve sa bande par
# _NET_WM_STRUT_PARTIAL, comme le panneau d'un bureau.
if [ "$portable" = 1 ]; then
  command -v tint2 >/dev/null 2>&1 || { echo "Test sauté : tint2 n'est pas installé (paquet tint2)."; exit 77; }
  cat >"$dossier/tint2rc" <<FIN
panel_items = T
panel_size = 100% 40
panel_position = bottom center horizontal
panel_monitor = 1
strut_policy = follow_size
panel_layer = top
autohide = 0
FIN
  tint2 -c "$dossier/tint2rc" >"$dossier/tint2.log" 2>&1 &
  panneau_pid=$!
  for _ in $(seq 1 50); do
    xprop -root _NET_WORKAREA 2>/dev/null | grep -q ", $((hp - 40))" && break
    sleep 0.1
  done
fi
export QT_QPA_PLATFORM=xcb
unset QT_QPA_PLATFORMTHEME WAYLAND_DISPLAY
set +e
"$@"
code=$?
set -e
exit "$code"
