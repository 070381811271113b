#!/usr/bin/env bash
# Installs what building, playing and testing orkwm needs on Debian 12.
set -euo pipefail
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
# A machine that updates itself at boot holds the package manager's locks for
# a while: wait for them (up to ten minutes) instead of failing at once.
lock_wait=(-o DPkg::Lock::Timeout=600)
for attempt in $(seq 1 60); do
  if $SUDO apt-get "${lock_wait[@]}" update -qq; then break; fi
  [ "$attempt" -lt 60 ] || exit 1
  echo "apt-get update failed (attempt $attempt); retrying in 10 s" >&2
  sleep 10
done
$SUDO apt-get "${lock_wait[@]}" install -y -qq --no-install-recommends \
  build-essential cmake pkg-config clang libclang-rt-14-dev \
  libsdl2-dev libgtk-3-dev libfreetype-dev libpng-dev zlib1g-dev libogg-dev libvorbis-dev \
  libopenal-dev libsndfile1-dev \
  libgtest-dev libbenchmark-dev xvfb xauth >/dev/null
