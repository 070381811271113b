#!/bin/sh
# Regenerates every picture, sound effect and voice clip of the game into assets/;
# given generator names (e.g. "sounds"), runs only those.
set -e
cd "$(dirname "$0")"
exec /usr/bin/python3 generate.py "$@"
