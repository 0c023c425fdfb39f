#!/usr/bin/env bash
# Every file under /usr that configuring and building read (CMake's package
# files, headers) comes from a package that build.sh names, or from one those
# pull in through Depends or Pre-Depends: never through Recommends, which a
# minimal install leaves out.
#
#   tests/named_packages_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build_dir=$2
# The README names each package build.sh installs, once, so a reader can
# install them by hand.
for package in $("$source_dir/build.sh" packages); do
    count=$(grep -o "\`$package\`" "$source_dir/README.md" | wc -l)
    [ "$count" -eq 1 ] || { echo "README.md names \`$package\` $count times, not once"; exit 1; }
done

command -v dpkg-query >/dev/null || { echo "not a Debian system"; exit 77; }

# What configure read (the inputs of CMake's re-run rule) and what the
# compilers read (ninja's dependency log).
read_files=$(
    {
        grep '^build build.ninja: RERUN_CMAKE' "$build_dir/build.ninja" | tr ' ' '\n'
        ninja -C "$build_dir" -t deps 2>/dev/null | awk '{print $1}'
    } | grep '^/usr/' | sort -u
)
[ -n "$read_files" ] || { echo "nothing read from /usr: is $build_dir built?"; exit 1; }

# The packages build.sh installs, and everything they depend on.
named=$("$source_dir/build.sh" packages)
closure=$(dpkg-query -W -f='${Package}\t${Provides}\t${Pre-Depends}, ${Depends}\n' | awk -F'\t' -v named="$named" '
    function clean(name) { sub(/ *\(.*/, "", name); sub(/:.*/, "", name); gsub(/ /, "", name); return name }
    {
        package = $1
        installed[package] = 1
        count = split($2, provided, ",")
        for (i = 1; i <= count; i++) if (clean(provided[i]) != "") providers[clean(provided[i])] = providers[clean(provided[i])] " " package
        depends[package] = $3
    }
    END {
        count = split(named, start, /[ \n]+/)
        for (i = 1; i <= count; i++) if (start[i] != "") queue[++last] = start[i]
        for (next_one = 1; next_one <= last; next_one++) {
            name = queue[next_one]
            if (name in seen) continue
            seen[name] = 1
            if (name in providers) { n = split(providers[name], real, " "); for (j = 1; j <= n; j++) queue[++last] = real[j] }
            if (!(name in installed)) continue
            n = split(depends[name], parts, ",")
            for (j = 1; j <= n; j++) {
                m = split(parts[j], alternatives, "|")
                for (k = 1; k <= m; k++) if (clean(alternatives[k]) != "") queue[++last] = clean(alternatives[k])
            }
        }
        for (name in seen) print name
    }' | sort -u)

# Which package each read file belongs to.
owners=$(dpkg-query -S $(printf '%s\n' "$read_files" | xargs -n1 realpath 2>/dev/null | sort -u) 2>/dev/null |
    sed 's/: .*//; s/, /\n/g; s/:[a-z0-9]*$//' | sed 's/:[a-z0-9]*$//' | sort -u)

missing=$(comm -23 <(printf '%s\n' "$owners") <(printf '%s\n' "$closure"))
if [ -n "$missing" ]; then
    echo "read while building, but neither named in build.sh nor pulled in by what it names:"
    printf '  %s\n' $missing
    exit 1
fi
echo "every package read is named or depended on ($(printf '%s\n' "$owners" | wc -l) packages)"
