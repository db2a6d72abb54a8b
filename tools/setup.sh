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

# One query for the whole list: a package it does not report as installed (unknown, removed, half
# installed) is missing.
declare -A installed=()
while IFS=$'\t' read -r name status; do
    if [ "$status" = "install ok installed" ]; then installed[$name]=1; fi
done < <(dpkg-query -W -f='${Package}\t${Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
    [ -n "${installed[$p]:-}" ] || missing+=("$p")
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
