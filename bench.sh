#!/usr/bin/env bash
# Installs what is missing, builds the optimised programs and prints the speed and memory figures,
# measured at 540x960 on the software renderer against the local server and its sample story.
set -euo pipefail
cd "$(dirname "$0")"
bash cmake/setup.sh
export CCACHE_DIR=${CCACHE_DIR:-$PWD/.cache/ccache}
jobs=${JOBS:-$(( $(nproc) > 8 ? 8 : $(nproc) ))}
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
build/release/bin/bench_figures "$@"
