#!/usr/bin/env bash
# Installs the Debian 12 packages Keepfire builds and runs with (as root, or through sudo).
set -euo pipefail
PKGS=(cmake ninja-build g++ pkg-config clang-14 libclang-rt-14-dev
      libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libgles-dev libegl-dev libbullet-dev libboost1.81-dev
      nlohmann-json3-dev libopenal-dev libsndfile1-dev libsqlite3-dev libcli11-dev
      libspdlog-dev libfmt-dev libpng-dev libgtest-dev libgmock-dev libbenchmark-dev
      libfontconfig-dev fonts-dejavu-core xvfb xauth x11-utils python3 python3-matplotlib
      desktop-file-utils appstream dpkg-dev file)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then exit 0; fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
