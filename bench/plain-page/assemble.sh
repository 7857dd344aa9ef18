#!/bin/bash
# Copies the plain page and the six pictures it shows into DEST, ready for
# any static server.
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: $0 DEST" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
assets=$here/../../assets
mkdir -p "$1"
cp "$here/index.html" "$here/plain.js" "$here/plain.css" \
  "$assets/stored/background.jpg" "$assets"/frames/b[1-5].jpg "$1/"
