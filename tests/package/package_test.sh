#!/usr/bin/env bash
# Checks the Debian package that ./build.sh package made in PACKAGE_DIR (the
# build folder): its
# contents, its desktop entries and AppStream files, and that both programs
# start from an unpacked copy and load their ICMP library from it.
#
#   package_test.sh PACKAGE_DIR     (exit 77, skipped, when there is no package)
set -euo pipefail
deb=$(ls "$1"/orvane_*.deb 2>/dev/null | head -1 || true)
if [ -z "$deb" ]; then
    echo "no package in $1: ./build.sh package makes it"
    exit 77
fi
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

libdir=usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/orvane
expected=(
    usr/bin/orvane usr/bin/orvane-window usr/bin/orvane-report usr/bin/vantry "$libdir/libicmp.so"
    usr/share/applications/org.quorvel.Orvane.desktop usr/share/applications/org.quorvel.Vantry.desktop
    etc/xdg/autostart/org.quorvel.Vantry.desktop
    usr/share/metainfo/org.quorvel.Orvane.metainfo.xml usr/share/metainfo/org.quorvel.Vantry.metainfo.xml
    usr/share/orvane/help/index.html usr/share/man/man1/orvane.1.gz usr/share/man/man1/vantry.1.gz
    usr/share/doc/orvane/copyright usr/share/doc/orvane/changelog.Debian.gz
)
for program in Orvane Vantry; do
    expected+=(usr/share/icons/hicolor/scalable/apps/org.quorvel.$program.svg)
    for size in 16 22 24 32 48 64 128 256; do
        expected+=(usr/share/icons/hicolor/${size}x$size/apps/org.quorvel.$program.png)
    done
done
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./||' > "$work/contents"
for file in "${expected[@]}"; do
    grep -qx "$file" "$work/contents" || fail "$file is not in the package"
done
echo "contents: ${#expected[@]} expected files present"

depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libqt6core6 libc6 qt6-qpa-plugins; do
    [[ $depends == *"$library"* ]] || fail "Depends lacks $library: $depends"
done
grep -qx etc/xdg/autostart/org.quorvel.Vantry.desktop <(dpkg-deb -e "$deb" "$work/control" && sed 's|^/||' "$work/control/conffiles") \
    || fail "the autostart entry is not a conffile"

root=$work/root
dpkg -x "$deb" "$root"

# Built with the distribution's hardening: PIE, full RELRO (relro and
# bind-now), the stack protector and fortified calls. (No grep -q here:
# it would end the listing early, and pipefail would take that for a failure.)
for binary in usr/bin/orvane usr/bin/orvane-window usr/bin/orvane-report usr/bin/vantry "$libdir/libicmp.so"; do
    readelf -h "$root/$binary" | grep 'Type: *DYN' >/dev/null || fail "$binary is not position independent"
    readelf -l "$root/$binary" | grep GNU_RELRO >/dev/null || fail "$binary has no RELRO"
    readelf -d "$root/$binary" | grep -E 'BIND_NOW|FLAGS.*NOW' >/dev/null || fail "$binary is not bound now"
done
for binary in usr/bin/orvane usr/bin/orvane-window usr/bin/orvane-report "$libdir/libicmp.so"; do
    nm -D "$root/$binary" | grep __stack_chk_fail >/dev/null || fail "$binary has no stack protector"
done
nm -D "$root/$libdir/libicmp.so" | grep -E "__[a-z]+_chk" >/dev/null || fail "libicmp.so has no fortified calls"
echo "hardened: PIE, RELRO, bind-now, stack protector, fortify"
desktop-file-validate "$root"/usr/share/applications/*.desktop "$root"/etc/xdg/autostart/*.desktop
# After "apt remove" the kept autostart entry must not try to start a missing program.
for entry in "$root"/usr/share/applications/*.desktop "$root"/etc/xdg/autostart/*.desktop; do
    grep -q '^TryExec=' "$entry" || fail "$(basename "$entry") has no TryExec"
done
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
echo "desktop entries and metainfo valid"

# The command hands a report request to its report program, found beside it.
env -u LD_LIBRARY_PATH "$root/usr/bin/orvane" --help | grep -- '--report' >/dev/null \
    || fail "orvane --help from the package does not list the report mode"
echo "the report mode starts from the package"

# Each installed program, started from the unpacked copy, must map the
# library from that copy's private folder, found by itself.
for program in orvane vantry; do
    home=$work/home-$program
    mkdir -p -m 700 "$home"
    env -u LD_LIBRARY_PATH HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home" \
        QT_QPA_PLATFORM=offscreen "$root/usr/bin/$program" >"$work/$program.log" 2>&1 &
    pid=$!
    loaded=""
    for _ in $(seq 100); do
        if grep -q "$root/$libdir/libicmp.so" "/proc/$pid/maps" 2>/dev/null; then
            loaded=yes
            break
        fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [ -n "$loaded" ] || { cat "$work/$program.log" >&2; fail "$program did not load $root/$libdir/libicmp.so"; }
    echo "$program loaded its ICMP library from the package"
done
