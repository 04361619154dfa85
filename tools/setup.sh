#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing; packages named as
# arguments are needed as well (e.g. clang for the clang build).
set -euo pipefail
PKGS=(cmake ninja-build g++ pkg-config git
  libsdl2-dev libsdl2-mixer-dev libcairo2-dev libpango1.0-dev librsvg2-dev libpng-dev libjpeg-dev
  nlohmann-json3-dev libzip-dev libsodium-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri libegl1 libgles2 fonts-dejavu-core
  xdotool imagemagick python3 "$@")
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
