#!/usr/bin/env bash
# Configure et construit Quinola dans build/ ; le dossier d'installation complet est build/Quinola/.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)"
