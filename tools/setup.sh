#!/usr/bin/env bash
# Shared set-up of ./run and ./test: installs the Debian packages the machine needs when any is missing.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libsdl2-mixer-dev libxrandr-dev libx11-dev libxtst-dev
    fonts-noto-color-emoji fonts-comic-neue fonts-liberation2
    xvfb xauth imagemagick libbenchmark-dev
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# configure DIR BUILD_TYPE [extra cmake args...]
configure() {
    local dir=$1 type=$2
    shift 2
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
}

# configure_and_build DIR BUILD_TYPE [extra cmake args...]: everything, the tests included
configure_and_build() {
    configure "$@"
    cmake --build "$1" --parallel "$(nproc)"
}

# build_targets DIR TARGET...: only these targets and what they need
build_targets() {
    local dir=$1
    shift
    cmake --build "$dir" --parallel "$(nproc)" --target "$@"
}
