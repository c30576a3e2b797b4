#!/usr/bin/env bash
# Fails when a C++ file of the project is not formatted as .clang-format says; names the files. Files not
# yet added to git are checked too (not those .gitignore leaves out).
set -euo pipefail
cd "$(dirname "$0")/.."
mal=()
while IFS= read -r -d '' f; do
  [ -f "$f" ] || continue  # deleted, not yet removed from git
  if ! clang-format --dry-run --Werror "$f" >/dev/null 2>&1; then mal+=("$f"); fi
done < <(git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h')
if [ "${#mal[@]}" -ne 0 ]; then
  printf 'Fichiers à reformater (clang-format -i) :\n' >&2
  printf '  %s\n' "${mal[@]}" >&2
  exit 1
fi
echo "Format : tous les fichiers C++ sont conformes."
