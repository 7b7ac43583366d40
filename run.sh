#!/usr/bin/env bash
# Installs what is missing, builds the program (only the program), and starts
# Wortquell in the current folder (it keeps its data files in the folder it is
# started in).
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
start_dir="$(pwd)"
cd "$here"
source tools/setup.sh
wq_install "${WQ_PACKAGES[@]}"
wq_build_program
cd "$start_dir"
exec "$here/build/wortquell"
