#!/usr/bin/env bash
# Configure et construit Quinola dans build/ ; le dossier d'installation complet est build/Quinola/.
# QUINOLA_WERROR=ON (les tests, la CI) fait des avertissements du compilateur des erreurs ; la construction
# d'un organisateur les laisse avertissements : un compilateur plus récent ne l'arrête pas.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUINOLA_WERROR="${QUINOLA_WERROR:-OFF}"
cmake --build build --parallel "$(nproc)"
