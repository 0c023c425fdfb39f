#!/usr/bin/env bash
# One command for each job on a fresh Debian 12 machine:
#   ./build.sh run    install what is missing, build, start Orvane
#   ./build.sh vantry install what is missing, build, start Vantry in the tray
#   ./build.sh package install what is missing, build the Debian package
#                     into build-package/
#   ./build.sh test   install what is missing, build, build the package, run
#                     every test
set -euo pipefail
cd "$(dirname "$0")"

run_packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-qpa-plugins libgl-dev)
# Making the package and checking it.
package_packages=(dpkg-dev file desktop-file-utils appstream)
# The tests build a small network of namespaces with real peers in it, and
# run the tray monitor on a virtual display with a private session bus.
test_packages=(iproute2 nftables dnsmasq-base openbsd-inetd fingerd finger traceroute iputils-tracepath iputils-ping procps fping poppler-utils fonts-liberation
               xvfb dbus-daemon)

install_missing() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -q
    # No services are started by package scripts: the tests start their own
    # peers. An administrator's own policy-rc.d is put back afterwards.
    local policy=/usr/sbin/policy-rc.d saved=""
    if [ -e "$policy" ]; then
        saved=$($sudo mktemp /usr/sbin/policy-rc.d.XXXXXX)
        $sudo cp -p "$policy" "$saved"
    fi
    trap "restore_policy '$policy' '$saved'" EXIT
    printf '#!/bin/sh\nexit 101\n' | $sudo tee "$policy" >/dev/null
    $sudo chmod +x "$policy"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
    restore_policy "$policy" "$saved"
    trap - EXIT
}

restore_policy() {
    local policy=$1 saved=$2 sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    if [ -n "$saved" ]; then
        $sudo mv -f "$saved" "$policy"
    else
        $sudo rm -f "$policy"
    fi
}

build() {
    # $1: ON to build the tests and benchmarks too.
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING="$1" >/dev/null
    cmake --build build
}

build_package() {
    # A build of its own, for the system's folders.
    cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
        -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
    cmake --build build-package
    rm -f build-package/*.deb
    (cd build-package && cpack >/dev/null && ls "$PWD"/*.deb)
}

case "${1:-}" in
run)
    install_missing "${run_packages[@]}"
    build OFF
    exec build/bin/orvane
    ;;
vantry)
    install_missing "${run_packages[@]}"
    build OFF
    exec build/bin/vantry
    ;;
package)
    install_missing "${run_packages[@]}" "${package_packages[@]}"
    build_package
    ;;
test)
    install_missing "${run_packages[@]}" "${package_packages[@]}" "${test_packages[@]}"
    build ON
    build_package
    cd build
    ctest --output-on-failure --timeout 600 --parallel 2
    ;;
*)
    echo "usage: $0 run|vantry|package|test" >&2
    exit 2
    ;;
esac
