#!/usr/bin/env bash
# The test network: four namespaces in a row, client - r1 - r2 - srv, with
# addresses from 198.18.0.0/15 and 2001:2::/48 only and no route out of the lab;
# and a bridge on the client with three hosts on the client's own link.
#
#   lab.sh up STATEFILE LABPEER   build a lab, write its prefix into STATEFILE
#                                 (LABPEER: the program of tests/lab/labpeer.cpp)
#   lab.sh down STATEFILE    remove that lab
#   lab.sh exec STATEFILE COMMAND...   run COMMAND inside the lab's client
#   lab.sh exec-unprivileged STATEFILE PROGRAM ARGS...
#                            the same as user nobody (from a copy of PROGRAM and
#                            the ICMP library beside it, in a folder of nobody's)
#
# Every lab has a prefix of its own (namespaces PREFIX-client, ...). A lab whose
# test run has ended (its owner process is gone) is a leftover and is removed
# by the next "up".
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
runs=/run/orvane-lab

# Addresses (the tests know them too: tests/support/lab.h).
CLIENT=198.18.1.2
R1_IN=198.18.1.1
R1_OUT=198.18.2.1
R2_IN=198.18.2.2
R2_OUT=198.18.3.1
SRV=198.18.3.2
SRV_NET=198.18.3.0 # the subnet's own address: r2 rejects it
SRV_SILENT=198.18.3.3
SRV_COUNTED=198.18.3.4 # silent too, and counts the echoes it swallows
SRV_SWEEP=(198.18.3.10 198.18.3.11 198.18.3.12 198.18.3.13)
SRV_TIME_EMPTY=198.18.3.14 # its time server closes without a byte
SRV_TIME_SPLIT=198.18.3.15 # its time server sends the value in two segments
SRV_NOPING=198.18.3.16 # drops echo requests, as behind a firewall; its daytime port answers
SRV_LOSSY=198.18.3.17   # r2 drops every second packet on the way there: half of its echoes are lost
SRV_LOSSY_TRACE=198.18.3.19 # the same, with a count of its own, for the route watch's test
SRV_LIMITED=198.18.3.18 # answers every echo; r2 answers every second probe that expires on the way
SRV_RANDOM_LOSS=198.18.3.20 # r1 drops 30 % of the packets on the way there, at random: loss from hop 2 on
SILENT_HOP_TARGET=198.18.3.13 # r2 never reports a TTL expiring on the way there
KNOT=198.18.3.13 # Knot DNS, authoritative for knot.test (also on $SRV6)
REJECTED_NET=198.18.50.0/24
SILENT_NET=198.18.6.0/24    # r1 drops everything sent there, without a word
NOPING_NET=198.18.7.0/24    # every address is srv's own; echoes dropped, closed ports refuse
# IPv6: one /64 per link, 2001:2:0:N::/64, the router at ::1 on the client
# side, as for IPv4.
CLIENT6=2001:2:0:1::2
R1_IN6=2001:2:0:1::1
R1_OUT6=2001:2:0:2::1
R2_IN6=2001:2:0:2::2
R2_OUT6=2001:2:0:3::1
SRV6=2001:2:0:3::2
SRV6_SILENT=2001:2:0:3::3
REJECTED_NET6=2001:2:0:50::/64
# The client's own link (a bridge): hosts with hardware addresses of known makers.
LAN_CLIENT=198.18.4.1
LAN_CLIENT6=2001:2:0:4::1
LAN_HOSTS=(lan1 lan2 lan3)
LAN_ADDRESSES=(198.18.4.11 198.18.4.12 198.18.4.13)
LAN_ADDRESSES6=(2001:2:0:4::11 2001:2:0:4::12 2001:2:0:4::13)
# A block of the main registry (a maker's name with a comma), one of the
# medium one inside a main block, and a locally administered address that
# drops echoes and answers TCP on port 80.
LAN_MACS=(00:00:0c:12:34:56 20:85:93:b1:23:45 02:00:5e:00:00:13)
NAMESPACES=(client r1 r2 srv "${LAN_HOSTS[@]}")

in_ns() { local ns=$1; shift; ip netns exec "$ns" "$@"; }

teardown() {
    local prefix=$1
    if [ -d "$runs/$prefix" ]; then
        for pidfile in "$runs/$prefix"/*.pid; do
            [ -e "$pidfile" ] && kill "$(cat "$pidfile")" 2>/dev/null || true
        done
    fi
    for ns in "${NAMESPACES[@]}"; do
        if ip netns pids "$prefix-$ns" >/dev/null 2>&1; then
            ip netns pids "$prefix-$ns" | xargs -r kill -9 2>/dev/null || true
            ip netns del "$prefix-$ns" 2>/dev/null || true
        fi
        rm -rf "/etc/netns/$prefix-$ns"
    done
    rm -rf "${runs:?}/$prefix"
}

remove_leftovers() {
    local prefix owner
    for prefix in $( (ls "$runs" 2>/dev/null; ip netns list | awk '{print $1}' | sed -n 's/^\(olab[0-9a-f]*\)-.*/\1/p') | sort -u); do
        owner=$(cat "$runs/$prefix/owner" 2>/dev/null || echo 0)
        if [ "$owner" = 0 ] || ! kill -0 "$owner" 2>/dev/null; then
            teardown "$prefix"
        fi
    done
}

link() { # link NS1 IF1 ADDR1 ADDR1V6 NS2 IF2 ADDR2 ADDR2V6
    ip link add "$2" netns "$1" type veth peer name "$6" netns "$5"
    in_ns "$1" ip addr add "$3/24" dev "$2"
    in_ns "$5" ip addr add "$7/24" dev "$6"
    in_ns "$1" ip addr add "$4/64" dev "$2" nodad
    in_ns "$5" ip addr add "$8/64" dev "$6" nodad
    in_ns "$1" ip link set "$2" up
    in_ns "$5" ip link set "$6" up
}

sysctl_in() { in_ns "$1" sysctl -q -w "$2" >/dev/null; }

lan() { # lan PREFIX: the client's bridge and the hosts on it
    local prefix=$1 i ns
    in_ns "$prefix-client" ip link add br0 type bridge
    in_ns "$prefix-client" ip addr add "$LAN_CLIENT/24" dev br0
    in_ns "$prefix-client" ip addr add "$LAN_CLIENT6/64" dev br0 nodad
    in_ns "$prefix-client" ip link set br0 up
    for i in "${!LAN_HOSTS[@]}"; do
        ns=$prefix-${LAN_HOSTS[$i]}
        ip link add "${LAN_HOSTS[$i]}" netns "$prefix-client" type veth peer name eth0 netns "$ns"
        in_ns "$ns" ip link set eth0 address "${LAN_MACS[$i]}"
        in_ns "$ns" ip addr add "${LAN_ADDRESSES[$i]}/24" dev eth0
        in_ns "$ns" ip addr add "${LAN_ADDRESSES6[$i]}/64" dev eth0 nodad
        in_ns "$ns" ip link set eth0 up
        in_ns "$prefix-client" ip link set "${LAN_HOSTS[$i]}" master br0 up
    done
    in_ns "$prefix-lan3" nft -f - <<EOF
table inet lab {
    chain input {
        type filter hook input priority 0;
        icmp type echo-request drop
        icmpv6 type echo-request drop
    }
}
EOF
}

write_names() {
    local dir=$1
    cat > "$dir/lab.hosts" <<EOF
$CLIENT client.lab.test
$R1_IN r1.lab.test
$R1_OUT r1-out.lab.test
$R2_IN r2.lab.test
$R2_OUT r2-out.lab.test
$SRV srv.lab.test
$SRV_SILENT silent.lab.test
$SRV_COUNTED counted.lab.test
${SRV_SWEEP[0]} sweep10.lab.test
${SRV_SWEEP[1]} sweep11.lab.test
${SRV_SWEEP[2]} sweep12.lab.test
${SRV_SWEEP[3]} sweep13.lab.test
$SRV dual.lab.test
$SRV6 dual.lab.test
$SRV6 v6only.lab.test
$R1_IN6 r1.lab.test
$R2_IN6 r2.lab.test
2001:2:0:50::1 fallback.lab.test
$SRV fallback.lab.test
EOF
}

# The client resolves through the lab's DNS only; "ip netns exec" lays these
# files over /etc for every command run in the namespace.
client_files() {
    local dir=/etc/netns/$1-client
    mkdir -p "$dir"
    printf 'nameserver %s\noptions timeout:1 attempts:2\n' "$SRV" > "$dir/resolv.conf"
    printf '127.0.0.1 localhost\n' > "$dir/hosts"
    printf 'passwd: files\ngroup: files\nhosts: files dns\n' > "$dir/nsswitch.conf"
}

# srv sees a passwd with one known user, for the finger daemon.
srv_files() {
    local dir=/etc/netns/$1-srv
    mkdir -p "$dir"
    cat > "$dir/passwd" <<'EOF'
root:x:0:0:root:/root:/bin/sh
nobody:x:65534:65534:nobody:/nonexistent:/usr/sbin/nologin
labuser:x:4242:4242:Lab User,Room 42,,:/nonexistent:/bin/sh
EOF
    printf 'root:x:0:\nnogroup:x:65534:\nlabuser:x:4242:\n' > "$dir/group"
    printf 'passwd: files\ngroup: files\nhosts: files\n' > "$dir/nsswitch.conf"
}

start_daemon() { # start_daemon PREFIX NAME COMMAND...: in srv
    start_daemon_in "$1" srv "${@:2}"
}

start_daemon_in() { # start_daemon_in PREFIX NAMESPACE NAME COMMAND...
    local prefix=$1 ns=$2 name=$3; shift 3
    in_ns "$prefix-$ns" "$@" </dev/null >"$runs/$prefix/$name.log" 2>&1 &
    echo $! > "$runs/$prefix/$name.pid"
}

up() {
    local state=$1 labpeer=$2 prefix
    if [ "$(id -u)" -ne 0 ]; then
        echo "the lab needs root: skipped"
        exit 77
    fi
    remove_leftovers
    prefix=olab$(od -An -N3 -tx1 /dev/urandom | tr -d ' \n')
    mkdir -p "$runs/$prefix"
    echo "$PPID" > "$runs/$prefix/owner"
    trap 'teardown "$prefix"' ERR

    for ns in "${NAMESPACES[@]}"; do
        ip netns add "$prefix-$ns"
        in_ns "$prefix-$ns" ip link set lo up
        # Links come up with link-local addresses usable at once: neighbour
        # discovery would otherwise wait out duplicate detection.
        sysctl_in "$prefix-$ns" net.ipv6.conf.default.accept_dad=0
    done
    link "$prefix-client" eth0 "$CLIENT" "$CLIENT6" "$prefix-r1" eth0 "$R1_IN" "$R1_IN6"
    link "$prefix-r1" eth1 "$R1_OUT" "$R1_OUT6" "$prefix-r2" eth0 "$R2_IN" "$R2_IN6"
    link "$prefix-r2" eth1 "$R2_OUT" "$R2_OUT6" "$prefix-srv" eth0 "$SRV" "$SRV6"
    lan "$prefix"
    for address in "$SRV_SILENT" "$SRV_COUNTED" "${SRV_SWEEP[@]}" "$SRV_TIME_EMPTY" "$SRV_TIME_SPLIT" "$SRV_NOPING" "$SRV_LOSSY" "$SRV_LIMITED" "$SRV_LOSSY_TRACE" "$SRV_RANDOM_LOSS"; do
        in_ns "$prefix-srv" ip addr add "$address/24" dev eth0
    done
    # Deprecated, so the server never answers from it.
    in_ns "$prefix-srv" ip addr add "$SRV6_SILENT/64" dev eth0 nodad preferred_lft 0

    # Routes inside the lab only: nothing has a default route.
    in_ns "$prefix-client" ip route add 198.18.0.0/15 via "$R1_IN"
    in_ns "$prefix-r1" ip route add 198.18.3.0/24 via "$R2_IN"
    in_ns "$prefix-r1" ip route add "$REJECTED_NET" via "$R2_IN"
    in_ns "$prefix-r1" ip route add blackhole "$SILENT_NET"
    in_ns "$prefix-r1" ip route add "$NOPING_NET" via "$R2_IN"
    in_ns "$prefix-r2" ip route add "$NOPING_NET" via "$SRV"
    in_ns "$prefix-srv" ip route add local "$NOPING_NET" dev lo
    in_ns "$prefix-r2" ip route add 198.18.1.0/24 via "$R1_OUT"
    in_ns "$prefix-srv" ip route add 198.18.0.0/15 via "$R2_OUT"
    in_ns "$prefix-client" ip -6 route add 2001:2::/48 via "$R1_IN6"
    in_ns "$prefix-r1" ip -6 route add 2001:2:0:3::/64 via "$R2_IN6"
    in_ns "$prefix-r1" ip -6 route add "$REJECTED_NET6" via "$R2_IN6"
    in_ns "$prefix-r2" ip -6 route add 2001:2:0:1::/64 via "$R1_OUT6"
    in_ns "$prefix-srv" ip -6 route add 2001:2::/48 via "$R2_OUT6"
    for ns in r1 r2; do
        sysctl_in "$prefix-$ns" net.ipv4.ip_forward=1
        sysctl_in "$prefix-$ns" net.ipv6.conf.all.forwarding=1
    done
    for ns in r1 r2 srv; do
        sysctl_in "$prefix-$ns" net.ipv4.icmp_ratelimit=0
        sysctl_in "$prefix-$ns" net.ipv6.icmp.ratelimit=0
    done
    # The namespace-wide cap on ICMP errors (both families) would drop a
    # trace's time-exceeded while another test scans through the same router.
    for ns in client r1 r2 srv; do
        sysctl_in "$prefix-$ns" net.ipv4.icmp_msgs_per_sec=1000000
        sysctl_in "$prefix-$ns" net.ipv4.icmp_msgs_burst=1000000
    done
    # Ordinary users may ping from the client (the setting covers ICMPv6 too).
    sysctl_in "$prefix-client" "net.ipv4.ping_group_range=0 2147483647"

    # r1 answers for the rejected subnet; r2 stays silent about TTLs expiring
    # on packets to one address (its time-exceeded quotes that destination 16
    # bytes into the quoted header) and rejects the server subnet's own
    # address at once; srv keeps two addresses silent, also to itself (one of
    # them counts the echoes it swallows), and port 9 filtered for TCP and UDP
    # (every other closed port refuses).
    in_ns "$prefix-r1" nft -f - <<EOF
table ip lab {
    chain forward {
        type filter hook forward priority 0;
        ip daddr $REJECTED_NET reject with icmp type host-unreachable
        ip daddr $SRV_RANDOM_LOSS numgen random mod 100 < 30 drop
    }
}
table ip6 lab {
    chain forward {
        type filter hook forward priority 0;
        ip6 daddr $REJECTED_NET6 reject with icmpv6 type addr-unreachable
    }
}
EOF
    in_ns "$prefix-r2" nft -f - <<EOF
table ip lab {
    chain output {
        type filter hook output priority 0;
        icmp type time-exceeded @th,192,32 $(printf '0x%02x%02x%02x%02x' ${SILENT_HOP_TARGET//./ }) drop
        icmp type time-exceeded @th,192,32 $(printf '0x%02x%02x%02x%02x' ${SRV_LIMITED//./ }) numgen inc mod 2 == 0 drop
    }
    chain forward {
        type filter hook forward priority 0;
        ip daddr $SRV_NET reject with icmp type host-unreachable
        ip daddr $SRV_LOSSY numgen inc mod 2 == 0 drop
        ip daddr $SRV_LOSSY_TRACE numgen inc mod 2 == 0 drop
    }
}
EOF
    in_ns "$prefix-srv" nft -f - <<EOF
table ip lab {
    counter counted_echoes { }
    chain input {
        type filter hook input priority 0;
        ip daddr $SRV_SILENT drop
        ip daddr $SRV_COUNTED icmp type echo-request counter name counted_echoes
        ip daddr $SRV_COUNTED drop
        ip daddr $SRV_NOPING icmp type echo-request drop
        ip daddr $NOPING_NET icmp type echo-request drop
        tcp dport 9 drop
        udp dport 9 drop
    }
}
table ip6 lab {
    chain input {
        type filter hook input priority 0;
        ip6 daddr $SRV6_SILENT drop
    }
}
EOF

    write_names "$runs/$prefix"
    client_files "$prefix"
    srv_files "$prefix"
    start_daemon "$prefix" dnsmasq dnsmasq --keep-in-foreground --no-resolv --no-hosts --no-poll \
        --listen-address="$SRV" --bind-interfaces --user=root --pid-file= \
        --addn-hosts="$runs/$prefix/lab.hosts" --local=/lab.test/ --local=/18.198.in-addr.arpa/ \
        --local=/2.0.0.0.1.0.0.2.ip6.arpa/ \
        --domain-needed --bogus-priv --cname=alias.lab.test,srv.lab.test --server=/#/ \
        --server=/slow.lab.test/"$SRV_SILENT"
    start_daemon "$prefix" inetd /usr/sbin/inetd -d "$here/inetd.conf"
    start_peers "$prefix" "$labpeer"

    wait_for_port "$prefix" udp "sport = :53"
    wait_for_port "$prefix" tcp "sport = :79"
    for peer in "$SRV:43" "[$SRV6]:43" "[::]:13" "[::]:79" "$SRV:4301" "$SRV:4302" "$SRV:4303" "$SRV:4304" "$SRV:4305" "$SRV:4306" "$SRV:4307" "$SRV:4308" \
        "$SRV_TIME_EMPTY:37" "$SRV_TIME_SPLIT:37" "${SRV_SWEEP[0]}:13" \
        "${SRV_SWEEP[1]}:13" "${SRV_SWEEP[0]}:37" "${SRV_SWEEP[1]}:37" "${SRV_SWEEP[2]}:37" "${SRV_SWEEP[3]}:37"; do
        wait_for_port "$prefix" tcp "src $peer"
    done
    wait_for_port "$prefix" tcp "src ${LAN_ADDRESSES[2]}:80" lan3
    wait_for_port "$prefix" tcp "src $KNOT:53"
    wait_for_port "$prefix" tcp "src $SRV:8080"
    for peer in "$KNOT:53" "[$SRV6]:53" "${SRV_SWEEP[0]}:53" "$SRV:123" "[$SRV6]:123" "${SRV_SWEEP[0]}:123" "${SRV_SWEEP[1]}:123" "${SRV_SWEEP[2]}:123" "${SRV_SWEEP[3]}:123" "$SRV_TIME_EMPTY:123"; do
        wait_for_port "$prefix" udp "src $peer"
    done
    echo "$prefix" > "$state"
    trap - ERR
    echo "lab $prefix is up"
}

# Peers whose answers the tests choose (ports: tests/support/lab.h).
start_peers() {
    local prefix=$1 labpeer=$2 dir=$runs/$1
    for i in $(seq 40); do printf 'Line %d of the lab whois answer\r\n' "$i"; done > "$dir/whois-default"
    for i in $(seq 40); do printf 'Line %d without a carriage return\n' "$i"; done > "$dir/whois-lf"
    : > "$dir/whois-empty"
    head -c 5242880 /dev/zero | tr '\0' 'w' | fold -w 79 > "$dir/whois-big"
    printf 'Null\0byte, bell\a, escape\033[31m, Latin-1 \xe9\xff, end\r\n' > "$dir/whois-control"
    printf 'Line 1 of an answer cut by a reset\r\nthe last line has no end' > "$dir/whois-reset"
    # A registry that refers to a registrar, which refers back (never asked twice).
    printf 'domain:       EXAMPLE.TEST\r\nrefer:        %s\r\n' "${SRV_SWEEP[1]}" > "$dir/whois-registry"
    printf 'Domain Name: EXAMPLE.TEST\r\nRegistrar WHOIS Server: %s\r\nRegistrant: The Lab\r\n' \
        "${SRV_SWEEP[0]}" > "$dir/whois-registrar"
    # A registry that refers to a server that drops everything.
    printf 'domain:       EXAMPLE.TEST\r\nrefer:        %s\r\n' "$SRV_SILENT" > "$dir/whois-silent-referral"
    # A root server that refers every query to the lab registry.
    printf '%% The lab root\r\nrefer:        %s\r\n\r\ndomain:       TEST\r\n' "${SRV_SWEEP[0]}" > "$dir/whois-root"
    # A registry that refers to a mail port.
    printf 'domain:       EXAMPLE.TEST\r\nReferralServer: whois://%s:25/\r\n' "${SRV_SWEEP[2]}" \
        > "$dir/whois-odd-port-referral"
    printf 'Saturday, December 12, 2026 21:46:52-UTC\r\n' > "$dir/daytime-long"
    printf 'Sat Dec 12\r\n21:46:52 2026\r\n' > "$dir/daytime-crlf"
    head -c 600 /dev/zero | tr '\0' 'd' > "$dir/daytime-600"
    start_daemon "$prefix" whois "$labpeer" "$SRV" 43 whois "$dir/whois-default"
    start_daemon "$prefix" whois6 "$labpeer" "$SRV6" 43 whois "$dir/whois-default"
    start_daemon "$prefix" whois-lf "$labpeer" "$SRV" 4301 whois "$dir/whois-lf"
    start_daemon "$prefix" whois-empty "$labpeer" "$SRV" 4302 text "$dir/whois-empty"
    start_daemon "$prefix" whois-big "$labpeer" "$SRV" 4303 whois "$dir/whois-big"
    start_daemon "$prefix" stall "$labpeer" "$SRV" 4304 stall
    start_daemon "$prefix" whois-control "$labpeer" "$SRV" 4305 whois "$dir/whois-control"
    start_daemon "$prefix" whois-trickle "$labpeer" "$SRV" 4306 trickle
    start_daemon "$prefix" whois-reset "$labpeer" "$SRV" 4307 reset "$dir/whois-reset"
    start_daemon "$prefix" whois-slow "$labpeer" "$SRV" 4308 slowlines
    start_daemon "$prefix" whois-silent-referral "$labpeer" "$SRV" 4309 whois "$dir/whois-silent-referral"
    start_daemon "$prefix" whois-odd-port-referral "$labpeer" "$SRV" 4310 whois "$dir/whois-odd-port-referral"
    start_daemon "$prefix" whois-registry "$labpeer" "${SRV_SWEEP[0]}" 43 whois "$dir/whois-registry"
    start_daemon "$prefix" whois-registrar "$labpeer" "${SRV_SWEEP[1]}" 43 whois "$dir/whois-registrar"
    start_daemon "$prefix" whois-root "$labpeer" "${SRV_SWEEP[2]}" 43 whois "$dir/whois-root"
    start_daemon "$prefix" time-empty "$labpeer" "$SRV_TIME_EMPTY" 37 timeshort 0
    start_daemon "$prefix" time-split "$labpeer" "$SRV_TIME_SPLIT" 37 timesplit
    # The tools ask the standard ports, so chosen answers live on other addresses.
    start_daemon "$prefix" daytime-long "$labpeer" "${SRV_SWEEP[0]}" 13 text "$dir/daytime-long"
    start_daemon "$prefix" daytime-crlf "$labpeer" "${SRV_SWEEP[1]}" 13 text "$dir/daytime-crlf"
    start_daemon "$prefix" daytime-600 "$labpeer" "${SRV_SWEEP[2]}" 13 text "$dir/daytime-600"
    start_daemon "$prefix" daytime-noping "$labpeer" "$SRV_NOPING" 13 text "$dir/daytime-long"
    start_daemon "$prefix" time-ahead "$labpeer" "${SRV_SWEEP[0]}" 37 time 5
    start_daemon "$prefix" time-behind "$labpeer" "${SRV_SWEEP[1]}" 37 time -5
    start_daemon "$prefix" time-1970 "$labpeer" "${SRV_SWEEP[2]}" 37 timevalue 2208988800
    start_daemon "$prefix" time-zero "$labpeer" "${SRV_SWEEP[3]}" 37 timevalue 0
    start_daemon_in "$prefix" lan3 lan3-web "$labpeer" "${LAN_ADDRESSES[2]}" 80 text "$dir/daytime-long"
    # NTP: chronyd serves its own (local) clock and never sets the host's (-x);
    # peers of ours answer unsynchronized, with a Kiss-o'-Death, and from 2040.
    cat > "$dir/chrony.conf" <<EOF
local stratum 3
allow all
bindaddress $SRV
bindaddress $SRV6
cmdport 0
bindcmdaddress /
pidfile $dir/chronyd.pidfile
driftfile $dir/chrony.drift
EOF
    start_daemon "$prefix" chronyd chronyd -d -x -u root -f "$dir/chrony.conf"
    start_daemon "$prefix" ntp-unsynchronized "$labpeer" "${SRV_SWEEP[0]}" 123 ntp 16:3:INIT:0
    start_daemon "$prefix" ntp-kiss "$labpeer" "${SRV_SWEEP[1]}" 123 ntp 0:3:RATE:0
    start_daemon "$prefix" ntp-2040 "$labpeer" "${SRV_SWEEP[2]}" 123 ntp 2:0:GPS:420000000
    start_daemon "$prefix" ntp-zero "$labpeer" "${SRV_SWEEP[3]}" 123 ntp 2:0:GPS:0:zero
    start_daemon "$prefix" ntp-late "$labpeer" "$SRV_TIME_EMPTY" 123 ntp 2:0:GPS:0:late
    knot_server "$prefix"
    start_daemon "$prefix" dns-servfail "$labpeer" "${SRV_SWEEP[0]}" 53 dnsfail
    start_daemon "$prefix" dns-forge "$labpeer" "${SRV_SWEEP[1]}" 53 dnsforge "${SRV_SWEEP[2]}"
    start_daemon "$prefix" rdap python3 "$here/rdappeer.py" "$SRV" 8080
}

# An authoritative server (Knot DNS) for knot.test, signed, with a record of
# every type Lookup asks for and a TXT set too big for a UDP answer.
knot_server() {
    local prefix=$1 dir=$runs/$1
    mkdir -p "$dir/knot"
    {
        printf '$ORIGIN knot.test.\n$TTL 3600\n'
        printf '@ SOA ns.knot.test. admin.knot.test. 2026121401 3600 600 86400 300\n'
        printf '@ NS ns.knot.test.\nns A %s\n' "$KNOT"
        printf 'www A %s\nwww AAAA %s\n' "$SRV" "$SRV6"
        printf 'alias CNAME www.knot.test.\n'
        printf '@ MX 10 mail.knot.test.\nmail A %s\n' "$SRV"
        printf '_ldap._tcp SRV 0 5 389 www.knot.test.\n'
        printf '@ TXT "v=spf1 -all"\n'
        printf '@ CAA 0 issue "ca.test"\n'
        printf 'pointer PTR www.knot.test.\n'
        for i in $(seq 30); do
            printf 'big TXT "%s"\n' "$(printf 'line %02d ' "$i"; head -c 200 /dev/zero | tr '\0' 'x')"
        done
    } > "$dir/knot.test.zone"
    cat > "$dir/knot.conf" <<EOF
server:
    rundir: "$dir/knot"
    listen: [ $KNOT@53, $SRV6@53 ]
database:
    storage: "$dir/knot"
template:
  - id: default
    storage: "$dir"
    zonefile-sync: -1
    journal-content: none
zone:
  - domain: knot.test
    file: "$dir/knot.test.zone"
    dnssec-signing: on
log:
  - target: stderr
    any: notice
EOF
    start_daemon "$prefix" knotd knotd -c "$dir/knot.conf"
}

wait_for_port() { # wait_for_port PREFIX tcp|udp SS-FILTER [NAMESPACE]: until a daemon listens there (srv)
    local prefix=$1 kind=$2 filter=$3 ns=${4:-srv} flag
    [ "$kind" = udp ] && flag=-uln || flag=-tln
    for _ in $(seq 100); do
        in_ns "$prefix-$ns" ss -H "$flag" "$filter" | grep -q . && return 0
        sleep 0.05
    done
    echo "lab: nothing listens on $kind $filter" >&2
    cat "$runs/$prefix"/*.log >&2 || true
    return 1
}

down() {
    local state=$1
    [ -f "$state" ] && teardown "$(cat "$state")"
    rm -f "$state"
    echo "lab is down"
}

client_exec() {
    local state=$1; shift
    if [ "$(id -u)" -ne 0 ]; then
        echo "the lab needs root: skipped"
        exit 77
    fi
    exec ip netns exec "$(cat "$state")-client" "$@"
}

client_exec_unprivileged() {
    local state=$1 program=$2; shift 2
    local dir rc=0
    dir=$(mktemp -d /tmp/olab-user.XXXXXX)
    cp "$program" "$(dirname "$program")/libicmp.so" "$dir/"
    # The offscreen platform's screen file too: nobody may not reach the source tree.
    local platform=${QT_QPA_PLATFORM:-}
    if [[ $platform == *configfile=* ]]; then
        cp "${platform#*configfile=}" "$dir/screen.json"
        platform="${platform%%configfile=*}configfile=$dir/screen.json"
    fi
    chmod -R go-rwx "$dir"
    chown -R 65534:65534 "$dir"
    ( client_exec "$state" setpriv --reuid=65534 --regid=65534 --clear-groups \
        env HOME="$dir" XDG_RUNTIME_DIR="$dir" QT_QPA_PLATFORM="$platform" "$dir/$(basename "$program")" "$@" ) || rc=$?
    rm -rf "$dir"
    return "$rc"
}

case "${1:-}" in
up) up "$2" "$3" ;;
down) down "$2" ;;
exec) shift; client_exec "$@" ;;
exec-unprivileged) shift; client_exec_unprivileged "$@" ;;
*) echo "usage: $0 up|down|exec STATEFILE ..." >&2; exit 2 ;;
esac
