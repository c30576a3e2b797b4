#!/usr/bin/env bash
# Configure et construit Quinola dans build/ ; le dossier d'installation complet est build/Quinola/.
# QUINOLA_WERROR=ON (les tests, la CI) fait des avertissements du compilateur des erreurs ; la construction
# d'un organisateur les laisse avertissements : un compilateur plus récent ne l'arrête pas.
# ccache, s'il est là, garde les objets d'une construction à l'autre (et d'un clone à l'autre : les chemins
# sont pris relatifs au dossier parent du dépôt).
# QUINOLA_TRAVAUX borne le nombre de compilations simultanées (par défaut, un par cœur).
# QUINOLA_DEBOGAGE choisit les informations de débogage (-g par défaut ; -g1 en CI, les seuls numéros de
# ligne, qui compile plus vite).
set -euo pipefail
cd "$(dirname "$0")/.."
LANCEUR=()
if command -v ccache >/dev/null 2>&1; then
  LANCEUR=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$PWD")}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUINOLA_WERROR="${QUINOLA_WERROR:-OFF}" \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 ${QUINOLA_DEBOGAGE:--g} -DNDEBUG" "${LANCEUR[@]}"
cmake --build build --parallel "${QUINOLA_TRAVAUX:-$(nproc)}"
