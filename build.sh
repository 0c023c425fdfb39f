#!/usr/bin/env bash
# One command for each job on a fresh Debian 12 machine:
#   ./build.sh run    install what is missing, build, start Orvane
#   ./build.sh vantry install what is missing, build, start Vantry in the tray
#   ./build.sh package install what is missing, build the Debian package
#                     into build/
#   ./build.sh test   install what is missing, build, build the package, run
#                     every test
#   ./build.sh packages
#                     list every package the other commands install
#   ./build.sh bench [RUNS] [CSV] [CASE...]
#                     install what is missing, build, run the benchmarks in
#                     the test lab (as root): with no CASE every one, also
#                     the large text answer, Vantry's two-year history and
#                     its five rounds
set -euo pipefail
cd "$(dirname "$0")"

run_packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-charts-dev qt6-httpserver-dev qt6-websockets-dev libqt6opengl6-dev libqt6sql6-sqlite qt6-qpa-plugins libgl-dev ieee-data libldns-dev)
# Making the package and checking it.
package_packages=(dpkg-dev file desktop-file-utils appstream)
# The tests build a small network of namespaces with real peers in it, and
# run the tray monitor on a virtual display with a private session bus.
test_packages=(iproute2 nftables dnsmasq-base openbsd-inetd fingerd finger traceroute iputils-tracepath iputils-ping procps fping poppler-utils fonts-liberation
               xvfb dbus-daemon prometheus chrony knot knot-dnsutils python3)
# The benchmarks compare with the tools users know.
bench_packages=(nmap curl sqlite3)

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

# The distribution's hardening flags (fortify, stack protector, relro,
# bind-now, PIE), where dpkg-buildflags is installed; a build folder keeps
# the flags it was first configured with.
hardening_flags() {
    command -v dpkg-buildflags >/dev/null || return 0
    export DEB_BUILD_MAINT_OPTIONS=hardening=+all
    eval "$(dpkg-buildflags --export=sh)"
    # CMake takes no CPPFLAGS: the preprocessor's part goes with the compilers'.
    export CFLAGS="$CFLAGS $CPPFLAGS" CXXFLAGS="$CXXFLAGS $CPPFLAGS"
}

build() {
    # $1: ON to build the tests and benchmarks too. Installed, it goes to the
    # system's folders, so the same build makes the package.
    hardening_flags
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING="$1" \
        -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
    cmake --build build
}

package() {
    # The package from what build() made (stripped by cpack).
    rm -f build/*.deb
    (cd build && cpack >/dev/null && ls "$PWD"/*.deb)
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
    build OFF
    package
    ;;
test)
    install_missing "${run_packages[@]}" "${package_packages[@]}" "${test_packages[@]}"
    build ON
    package
    cd build
    ctest --output-on-failure --timeout 600 --parallel 2
    ;;
packages)
    printf '%s\n' "${run_packages[@]}" "${package_packages[@]}" "${test_packages[@]}" "${bench_packages[@]}"
    ;;
bench)
    install_missing "${run_packages[@]}" "${test_packages[@]}" "${bench_packages[@]}"
    build ON
    shift
    bench/run-lab-bench.sh "$@"
    if [ $# -le 2 ]; then
        QT_QPA_PLATFORM=offscreen build/bin/transcript_bench "${1:-3}"
        QT_QPA_PLATFORM=offscreen build/bin/history_bench "${1:-5}"
        bench/vantry-bench.sh
    fi
    ;;
*)
    echo "usage: $0 run|vantry|package|test|bench [RUNS] [CSV] [CASE...]|packages" >&2
    echo "  bench: RUNS per case (3), the CSV written (build/bench-results.csv), the cases (all;" >&2
    echo "  build/bin/window_bench lists them when given a wrong name)" >&2
    exit 2
    ;;
esac
