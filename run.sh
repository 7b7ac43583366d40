#!/usr/bin/env bash
# Installs what is missing, builds, and starts Wortquell in the current folder
# (the program keeps its data files in the folder it is started in).
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
start_dir="$(pwd)"
cd "$here"
source tools/setup.sh
wq_install "${WQ_PACKAGES[@]}"
wq_build
cd "$start_dir"
exec "$here/build/wortquell"
