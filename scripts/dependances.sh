#!/usr/bin/env bash
# Installe tout ce qu'il faut pour construire, lancer et tester Quinola sur une Debian 12 neuve.
set -euo pipefail
PAQUETS=(
  cmake ninja-build g++ pkg-config clang-format git ccache
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-qpa-plugins qt6-translations-l10n libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libcurl4-openssl-dev libzip-dev libsodium-dev
  # l'envoi des travaux à CUPS et leur suivi (refus, imprimante arrêtée, arrêt d'un travail)
  libcups2-dev
  fonts-liberation2 xvfb xauth imagemagick xdg-utils
  espeak-ng sox libsox-fmt-all lame
  # lecture des PDF produits (tests de l'impression)
  poppler-utils
  # serveur FTP local, signatures des mises à jour (tests de Renouvo)
  python3 python3-pyftpdlib python3-openssl minisign curl
  # une mise à jour fabriquée comme le dit le document de l'éditeur (test de Renouvo)
  zip
  # lecture des MP3 du tableau par Qt Multimedia (GStreamer)
  gstreamer1.0-plugins-good gstreamer1.0-pulseaudio gstreamer1.0-alsa
  # le tirage sur les téléphones : serveur web, code QR ; tests : lecteur de QR, navigateur sans écran,
  # cinq cents téléphones simulés
  libmicrohttpd-dev libqrencode-dev zbar-tools chromium chromium-driver python3-selenium python3-aiohttp
  # paquet Debian : dépendances calculées des binaires, vérification de l'entrée de menu, des métadonnées
  # AppStream et du paquet ; le programme installé conduit au clavier (xdotool) pour l'essayer
  dpkg-dev file desktop-file-utils appstream lintian xdotool
  # analyse du code du produit (scripts/verifier-tidy.sh, CI)
  clang-tidy
  # bus d'accessibilité et de session : la console telle qu'un lecteur d'écran la reçoit
  at-spi2-core dbus dbus-bin
  # un vrai lecteur d'écran : la console conduite au clavier sous Orca, ce qu'il dit comparé au tirage
  orca
  # deux écrans (xrandr sur Xvfb) sous un gestionnaire de fenêtres : placement de la grille du public
  # un portable et son panneau (tint2) sur le moniteur de l'opérateur, la zone de travail lue par xprop
  x11-xserver-utils openbox tint2 x11-utils
  # la zone de travail de chaque moniteur, lue du bureau X (en-têtes de xcb)
  libxcb1-dev
  # une vraie imprimante : un cupsd privé avec l'imprimante PDF de cups-pdf (tests de l'impression)
  cups-daemon cups-client printer-driver-cups-pdf
  # le tirage suivi depuis chez soi : publication vers un serveur MQTT (libmosquitto) ; tests : Mosquitto de
  # Debian avec la configuration du guide, ses outils, les certificats du serveur d'essai (openssl)
  libmosquitto-dev mosquitto mosquitto-clients openssl
)
# En root directement ; sinon par sudo, ou par su (mot de passe root) sur une Debian installée sans sudo.
# DEBIAN_FRONTEND passe par env : sudo ne transmet pas l'environnement.
en_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"
  elif command -v sudo >/dev/null 2>&1; then sudo "$@"
  else su root -c "$(printf '%q ' "$@")"
  fi
}
en_root env DEBIAN_FRONTEND=noninteractive apt-get update
en_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${PAQUETS[@]}"
