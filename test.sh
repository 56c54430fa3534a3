#!/usr/bin/env bash
# Installs what is missing, checks the formatting and clang-tidy, builds under the sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
bash cmake/setup.sh
export CCACHE_DIR=${CCACHE_DIR:-$PWD/.cache/ccache}
jobs=${JOBS:-$(( $(nproc) > 8 ? 8 : $(nproc) ))}

find src tests bench \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format-19 --dry-run --Werror

cmake --preset sanitize >/dev/null
python3 cmake/tidy.py build/sanitize -j "$jobs"
cmake --build --preset sanitize -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --preset sanitize -j "$jobs" "$@"
