#!/usr/bin/env bash
# Installe tout ce qu'il faut pour construire, lancer et tester Quinola sur une Debian 12 neuve.
set -euo pipefail
PAQUETS=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-qpa-plugins qt6-translations-l10n libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libcurl4-openssl-dev libzip-dev libsodium-dev
  fonts-liberation2 xvfb xauth imagemagick xdg-utils
  espeak-ng sox libsox-fmt-all lame
  # lecture des MP3 du tableau par Qt Multimedia (GStreamer)
  gstreamer1.0-plugins-good gstreamer1.0-pulseaudio gstreamer1.0-alsa
)
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${PAQUETS[@]}"
