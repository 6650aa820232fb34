#!/usr/bin/env bash
# Builds KORVA, installs it into install/ of the checkout and runs the
# installation's example case there (`KORVA test`).  Installs missing build
# packages first when run as root; needs no network otherwise.
# Usage: scripts/run-example.sh [build-folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
prefix=$root/install

"$root/scripts/install-deps.sh"
# shellcheck disable=SC2086
cmake -S "$root" -B "$build" -G Ninja ${KORVA_CMAKE_ARGS:-}
cmake --build "$build" --parallel --target KORVA korva_stage
cmake --install "$build" --prefix "$prefix" >/dev/null
export KORVA_V_2_0_0=$prefix
cd "$prefix"
exec "$prefix/bin/KORVA" test
