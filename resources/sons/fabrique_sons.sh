#!/usr/bin/env bash
# Fabrique les enregistrements du dossier sons/ : "lenumero.wav", "01.wav" à "90.wav" (le nombre seul),
# "01.mp3" à "90.mp3" (l'annonce entière « Le numéro ... ») et "tic.wav" (le tic du défilement).
# Voix française d'espeak-ng, mise en forme par sox, MP3 par lame. Usage : fabrique_sons.sh <dossier sons>
set -euo pipefail
cible="${1:?dossier des sons attendu}"
manque=()
for outil in espeak-ng sox lame; do command -v "$outil" >/dev/null 2>&1 || manque+=("$outil"); done
if [ "${#manque[@]}" -gt 0 ]; then
  echo "Sons : impossible de fabriquer les enregistrements, il manque ${manque[*]}." >&2
  echo "Sons : installez les paquets avec scripts/dependances.sh puis relancez la construction." >&2
  exit 1
fi
mkdir -p "$cible"
travail="$(mktemp -d)"
trap 'rm -rf "$travail"' EXIT
export travail cible

# Voix française, un peu lente pour une salle ; format final : PCM 16 bits, 22050 Hz, mono.
parle() {  # parle <texte> <fichier wav final>
  local brut="$travail/$(basename "$2").brut.wav"
  espeak-ng -v fr -s 140 -p 45 -w "$brut" "$1"
  sox "$brut" -r 22050 -c 1 -b 16 "$2" silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse norm -1 pad 0.05 0.15
}
export -f parle

une_annonce() {  # une_annonce <n> : NN.wav (le nombre) et NN.mp3 (« Le numéro n »)
  local nn
  nn="$(printf '%02d' "$1")"
  parle "$1" "$cible/$nn.wav"
  parle "Le numéro $1" "$travail/annonce$nn.wav"
  # Sans trame d'information en tête (-t) : certains décodeurs la prennent pour une trame vide.
  lame --quiet -t -b 64 -m m "$travail/annonce$nn.wav" "$cible/$nn.mp3"
}
export -f une_annonce

parle "Le numéro" "$cible/lenumero.wav"
# Le tic : 25 ms d'un son bref et amorti, bien plus court que le pas de 100 ms du défilement.
sox -n -r 22050 -c 1 -b 16 "$cible/tic.wav" synth 0.025 sine 1900 fade q 0.002 0.025 0.02 gain -6
seq 1 90 | xargs -P "$(nproc 2>/dev/null | awk '{print ($1 > 8) ? 8 : $1}')" -I{} bash -c 'une_annonce {}'
