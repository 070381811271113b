#!/usr/bin/env bash
# Installs what building, playing and testing orkwm needs on Debian 12.
set -euo pipefail
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
  build-essential cmake pkg-config clang libclang-rt-14-dev \
  libsdl2-dev libgtk-3-dev libfreetype-dev libpng-dev zlib1g-dev libogg-dev libvorbis-dev \
  libopenal-dev libsndfile1-dev \
  libgtest-dev libbenchmark-dev xvfb xauth >/dev/null
