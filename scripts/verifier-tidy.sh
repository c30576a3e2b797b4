#!/usr/bin/env bash
# clang-tidy sur le code du produit (pas les tests ni les mesures) : les vérifications bugprone et
# performance de .clang-tidy, et aucune fonction de plus de 79 lignes ; chaque avertissement est une
# erreur. Demande une construction configurée dans build/ (compile_commands.json), par exemple après
# ./scripts/construire.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/compile_commands.json ] || { echo "build/compile_commands.json manque : construisez d'abord." >&2; exit 1; }
racine="$(pwd)"
journal="$(mktemp)"
trap 'rm -f "$journal"' EXIT
code=0
run-clang-tidy -quiet -p build -j "${QUINOLA_TACHES:-$(nproc)}" \
  "^${racine}/(app|board|cards|common|diffusion|game|presale|printing|updater|resources)/.*\.cpp$" >"$journal" 2>&1 || code=$?
if [ "$code" -ne 0 ]; then
  grep -E '(error|warning): ' "$journal" | sort -u >&2 || cat "$journal" >&2
  echo "clang-tidy : corrigez les points ci-dessus (ou désactivez précisément une vérification dans .clang-tidy, en disant pourquoi)." >&2
  exit 1
fi
echo "clang-tidy : aucun point relevé dans le code du produit."
