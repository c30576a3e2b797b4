#!/usr/bin/env bash
# Installe les paquets, construit, puis passe toute la suite de tests (fenêtres hors écran).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/dependances.sh
QUINOLA_WERROR=ON ./scripts/construire.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(./scripts/tests-en-parallele.sh)" --timeout 600
