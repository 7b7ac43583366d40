# Sourced by run.sh and test.sh: installs the Debian packages that are missing
# and builds the program in build/.
set -euo pipefail

WQ_PACKAGES=(build-essential cmake pkg-config qt6-base-dev libgl-dev fonts-liberation2 fonts-dejavu-core qt6-translations-l10n
             libqt6sql6-sqlite libzip-dev libzstd-dev
             qt6-speech-dev qt6-declarative-dev libqt6texttospeech6 qt6-speech-speechd-plugin speech-dispatcher speech-dispatcher-espeak-ng)
WQ_TEST_PACKAGES=(xvfb xauth x11-utils x11-xkb-utils xdotool clang-format python3 imagemagick desktop-file-utils appstream file lintian man-db
                  dbus-daemon dbus-bin at-spi2-core python3-pyatspi gir1.2-atspi-2.0 poppler-utils zstd)

wq_install() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
}

wq_build() {
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build build -j"$(nproc)"
}

# The program alone: no tests, no benchmarks. A build folder that test.sh
# made keeps its settings; a fresh one does not even configure the tests.
wq_build_program() {
    local fresh=()
    [ -f build/CMakeCache.txt ] || fresh=(-DBUILD_TESTING=OFF)
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${fresh[@]}" >/dev/null
    cmake --build build -j"$(nproc)" --target wortquell
}
