#!/usr/bin/env bash
# Les tests de la logique une fois de plus sous AddressSanitizer et UndefinedBehaviorSanitizer, construits à
# part dans build-san/ : les lectures et écritures de fichiers, les cartes, la partie, l'impression, les
# mises à jour, le serveur des téléphones. Un accès mémoire fautif ou un comportement indéfini arrête le test qui le provoque.
# Les fenêtres n'y passent pas : construites et jouées sous les sanitiseurs, elles doubleraient la durée de
# la CI sur une machine de deux cœurs pour le code qui risque le moins (il s'appuie sur la logique).
# Les fuites ne sont pas cherchées : Qt et fontconfig gardent des allocations jusqu'à la fin du processus.
#   scripts/tester-sanitiseurs.sh               construit puis passe les tests
#   scripts/tester-sanitiseurs.sh --construire  construit seulement (la CI le fait à côté des suites)
#   scripts/tester-sanitiseurs.sh --passer      passe les tests d'une construction déjà faite
set -euo pipefail
cd "$(dirname "$0")/.."
PHASE=${1:-}
TESTS=(common/tests_common cards/tests_cards presale/tests_presale presale/tests_presale_fichiers
       game/tests_game_logic printing/tests_printing printing/tests_gabarits updater/tests_updater
       diffusion/tests_diffusion)
LANCEUR=()
if command -v ccache >/dev/null 2>&1; then
  LANCEUR=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$PWD")}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
fi
cibles=()
for t in "${TESTS[@]}"; do cibles+=("$(basename "$t")"); done
# -O1 et les seuls numéros de ligne, comme le conseille AddressSanitizer : deux fois plus vite compilé
# qu'en -O2 -g, et chaque rapport nomme encore le fichier et la ligne.
if [ "$PHASE" != --passer ]; then
  cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUINOLA_SANITISEURS=ON \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="${QUINOLA_SAN_OPTIM:--O1} -g1 -DNDEBUG" -DQUINOLA_WERROR=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON "${LANCEUR[@]}" >/dev/null
  cmake --build build-san --parallel "${QUINOLA_TACHES:-$(nproc)}" --target "${cibles[@]}" quinola_ressources
fi
[ "$PHASE" != --construire ] || exit 0
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Les tests qui mesurent la mémoire du processus : les sanitiseurs la gonflent, la mesure n'a plus de sens.
SANS_MESURE='-*MémoireBornée*'
echec=0
for t in "${TESTS[@]}"; do
  echo "== $t (AddressSanitizer, UndefinedBehaviorSanitizer)"
  (cd "build-san/tests/$(dirname "$t")" && "./$(basename "$t")" --gtest_brief=1 --gtest_filter="$SANS_MESURE") || echec=1
done
exit $echec
