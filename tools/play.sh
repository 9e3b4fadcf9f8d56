#!/usr/bin/env bash
# Set up, build and start the game. Extra arguments go to the program (e.g. --device iphone-8).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target zorbello
exec build/release/zorbello "$@"
