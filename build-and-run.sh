#!/usr/bin/env bash
# Installs what is missing, builds the validator and starts it with the given arguments.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/tools/install-deps.sh"
cmake -S "$here" -B "$here/build" -G Ninja >/dev/null
cmake --build "$here/build" --target irurizove >&2
exec "$here/build/irurizove" "$@"
