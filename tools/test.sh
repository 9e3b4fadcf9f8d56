#!/usr/bin/env bash
# Set up, build and run every test. With --sanitize, the address/undefined-behaviour build runs them too.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
presets=(release)
[ "${1:-}" = "--sanitize" ] && presets+=(asan)
for preset in "${presets[@]}"; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
