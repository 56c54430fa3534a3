#!/usr/bin/env bash
# Installs what is missing, builds the optimised programs, starts the local server and plays.
#   ./run.sh               play the sample story in a window
#   ./run.sh --build-only  stop after the build
set -euo pipefail
cd "$(dirname "$0")"
bash cmake/setup.sh
export CCACHE_DIR=${CCACHE_DIR:-$PWD/.cache/ccache}
jobs=${JOBS:-$(( $(nproc) > 8 ? 8 : $(nproc) ))}
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
[ "${1:-}" = "--build-only" ] && exit 0

bin=build/release/bin
data=${VORLANE_SERVER_DATA:-$PWD/build/release/server-data}
mkdir -p "$data"
exec 3< <("$bin/vorlane-server" --data "$data")
server_pid=$!
trap 'kill $server_pid 2>/dev/null' EXIT
read -r first <&3
url=${first#listening on }
echo "Local server at $url"
"$bin/vorlane" --server "$url" "$@"
