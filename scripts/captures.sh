#!/usr/bin/env bash
# Dessine chaque fenêtre du programme telle que le guide la montre (données d'exemple, hors écran) dans un
# dossier d'images PNG, pour les regarder : ./scripts/captures.sh [dossier]   (par défaut build/captures).
# Les fenêtres sont celles que le guide montre : chaque image « ![légende](fenêtre) » de
# resources/guide/guide.md (hors des lignes de commentaire « // »). Construit d'abord ce qui manque.
set -euo pipefail
cd "$(dirname "$0")/.."
sortie="${1:-build/captures}"
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target fabrique_guide quinola_ressources --parallel "$(nproc)" >/dev/null
mkdir -p "$sortie"
echec=0
while IFS= read -r fenetre; do
  # Le nom de l'image garde seulement l'ASCII : Générer devient Generer.png.
  image="$sortie/$(printf '%s' "$fenetre" | iconv -f UTF-8 -t ASCII//TRANSLIT).png"
  if QT_QPA_PLATFORM=offscreen ./build/app/fabrique_guide --fenetre "$fenetre" build/Quinola "$image"; then
    echo "$image"
  else
    echo "La fenêtre $fenetre n'a pas pu être dessinée." >&2
    echec=1
  fi
done < <(grep -v '^//' resources/guide/guide.md | grep -o '!\[[^]]*\]([^)]*)' | sed 's/.*(\(.*\))/\1/' | sort -u)
exit $echec
