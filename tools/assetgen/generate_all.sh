#!/bin/sh
# Regenerates every picture, sound effect and voice clip of the game into assets/.
set -e
cd "$(dirname "$0")"
exec /usr/bin/python3 generate.py "$@"
