#!/usr/bin/env bash
# Builds the web page and serves it on this machine's loopback address for a person to
# play in a browser: http://127.0.0.1:8080/ (another port: scripts/play-web.sh PORT).
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8080}
bash scripts/install-deps.sh web
bash proj.web/build.sh Release
exec node proj.web/serve.js --root build/web --port "$port"
