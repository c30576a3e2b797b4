#!/usr/bin/env bash
# Installe les paquets, construit, puis lance Quinola depuis son dossier d'installation.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/dependances.sh
./scripts/construire.sh
exec ./build/Quinola/quinola
