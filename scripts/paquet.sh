#!/usr/bin/env bash
# Construit Quinola dans build/ puis son paquet Debian build/quinola_<version>_<architecture>.deb, vérifié
# par desktop-file-validate, appstreamcli et lintian (aucune erreur admise).
set -euo pipefail
cd "$(dirname "$0")/.."
# TACHES : nombre de compilations en parallèle (toutes les unités de calcul par défaut). Seul ce que le
# paquet contient est construit (la cible quinola_paquet), pas les tests ni les mesures ; une construction
# déjà faite dans build/ sert telle quelle.
# Pour que le paquet puisse se mettre à jour (updater/LISEZMOI-editeur.md) : CLE_PUBLIQUE (editeur.pub),
# IDENTIFIANTS_FTP (rw_ftp.dat) et, pour un serveur FTPS à certificat épinglé, CERTIFICAT_FTP (PEM).
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DQUINOLA_CLE_PUBLIQUE=${CLE_PUBLIQUE:-}" \
  "-DQUINOLA_IDENTIFIANTS_FTP=${IDENTIFIANTS_FTP:-}" "-DQUINOLA_CERTIFICAT_FTP=${CERTIFICAT_FTP:-}" >/dev/null
cmake --build build --parallel "${TACHES:-$(nproc)}" --target quinola_paquet >/dev/null
(cd build && cpack -G DEB >/dev/null)
VERSION=$(sed -n 's/^project(Quinola VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
PAQUET="build/quinola_${VERSION}_$(dpkg --print-architecture).deb"
[ -f "$PAQUET" ] || { echo "paquet introuvable : $PAQUET" >&2; exit 1; }
desktop-file-validate resources/paquet/fr.quinola.Quinola.desktop
appstreamcli validate --no-net --explain build/resources/paquet/fr.quinola.Quinola.metainfo.xml
lintian --fail-on error "$PAQUET"
echo "$PAQUET"
