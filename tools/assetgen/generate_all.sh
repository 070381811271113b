#!/bin/sh
# Regenerates every picture, sound effect, voice clip and house theme of the game into assets/;
# given generator names (e.g. "music"), runs only those.
set -e
cd "$(dirname "$0")"
exec /usr/bin/python3 generate.py "$@"
