#!/usr/bin/env bash
# Installs what is missing, builds the optimised programs and prints the speed and memory figures.
set -euo pipefail
cd "$(dirname "$0")"
bash cmake/setup.sh
export CCACHE_DIR=${CCACHE_DIR:-$PWD/.cache/ccache}
jobs=${JOBS:-$(( $(nproc) > 8 ? 8 : $(nproc) ))}
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
for b in build/release/bin/bench_*; do
  [ -x "$b" ] && "$b"
done
