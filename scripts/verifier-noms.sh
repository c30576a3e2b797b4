#!/usr/bin/env bash
# Refuse les noms de fichiers qui cassent une extraction : caractères hors ASCII, ou deux chemins qui ne
# diffèrent que par la casse (un seul fichier sur un disque insensible à la casse). Regarde aussi les fichiers
# pas encore ajoutés à git (hors ceux que .gitignore écarte).
set -euo pipefail
cd "$(dirname "$0")/.."
fichiers() { git ls-files -z --cached --others --exclude-standard; }
echec=0
non_ascii=$(fichiers | tr '\0' '\n' | LC_ALL=C grep -P '[^\x20-\x7e]' || true)
if [ -n "$non_ascii" ]; then
  echo "Noms de fichiers hors ASCII :" >&2
  printf '  %s\n' "$non_ascii" >&2
  echec=1
fi
# Chaque fichier et chaque dossier qui le contient : deux dossiers ne diffèrent pas non plus par la casse.
chemins=$(fichiers | tr '\0' '\n' | awk -F/ '{ p = ""; for (i = 1; i <= NF; i++) { p = (i == 1 ? $i : p "/" $i); print p } }' | sort -u)
doubles=$(printf '%s\n' "$chemins" | LC_ALL=C tr '[:upper:]' '[:lower:]' | sort | uniq -d)
if [ -n "$doubles" ]; then
  echo "Chemins qui ne diffèrent que par la casse :" >&2
  for d in $doubles; do
    printf '%s\n' "$chemins" | awk -v d="$d" 'tolower($0) == d { print "  " $0 }' >&2
  done
  echec=1
fi
exit $echec
