#!/usr/bin/env bash
# One command for each job on a fresh Debian 12 machine:
#   ./build.sh run    install what is missing, build, start Orvane
#   ./build.sh test   install what is missing, build, run every test
set -euo pipefail
cd "$(dirname "$0")"

run_packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-qpa-plugins libgl-dev)
# The tests build a small network of namespaces with real peers in it.
test_packages=(iproute2 nftables dnsmasq-base openbsd-inetd fingerd finger traceroute iputils-tracepath procps)

install_missing() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -q
    # No services are started by package scripts: the tests start their own peers.
    printf '#!/bin/sh\nexit 101\n' | $sudo tee /usr/sbin/policy-rc.d >/dev/null
    $sudo chmod +x /usr/sbin/policy-rc.d
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
    $sudo rm -f /usr/sbin/policy-rc.d
}

build() {
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build
}

case "${1:-}" in
run)
    install_missing "${run_packages[@]}"
    build
    exec build/bin/orvane
    ;;
test)
    install_missing "${run_packages[@]}" "${test_packages[@]}"
    build
    cd build
    ctest --output-on-failure --timeout 600
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
