#!/usr/bin/env bash
# The Debian package as a user meets it: built here (on Debian 12, as the
# released one is), installed with apt-get into a minimal Debian 12 and a
# minimal Debian 13 that have nothing else (each a copy, an overlay, of a
# made system kept in the cache), its window brought up from there on this
# test's X server, and purged again with no file of it left. The package's
# Depends must name a package for every library that the program links.
# Debian's piuparts checks the package on both systems as well.
#   clean_install_test.sh RELEASE-BUILD-DIR
# Needs root (it mounts and changes root); every mount is undone on exit.
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

source "$source_dir/tests/e2e/lib.sh"
source "$source_dir/scripts/lib/made-system.sh"
harness_start unmount_all
((EUID == 0)) || skip "the clean-system install test needs root, to change root"
find_mirror bookworm || skip "the clean-system install test: $why_not"

(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) ||
    fail "cpack: $(cat "$work/cpack.log")"
deb=("$work"/package/*.deb)
package=$(dpkg-deb -f "${deb[0]}" Package)
mapfile -t depends < <(dpkg-deb -f "${deb[0]}" Depends | tr ',|' '\n\n' |
    sed -E 's/\(.*\)//; s/:any//; s/^ +| +$//g' | grep -v '^$')
mkdir -p "$work/extract"
dpkg-deb -x "${deb[0]}" "$work/extract"
mapfile -t needed < <(objdump -p "$work/extract/usr/bin/flagwright" | awk '/NEEDED/ {print $2}')
((${#needed[@]} > 0)) || fail "objdump found no NEEDED libraries in the packaged program"

start_own_x
host_tool controlgeometry
read -r want_w want_h < <("$work/controlgeometry" | awk '$1 == "Form1" {print $4, $5}')

# A package built on a newer Debian than a system asks for newer libraries
# than that system has: the released .deb is built on Debian 12, which
# installs on both, and one built on Debian 13 is tried on 13 alone.
built_on=$(. /etc/os-release && [[ ${ID:-} == debian ]] && echo "${VERSION_ID:-}" || true)
declare -A version=([bookworm]=12 [trixie]=13)
not_tried=()
for release in bookworm trixie; do
    if [[ -n $built_on ]] && ((version[$release] < built_on)); then
        not_tried+=("$package on a clean $release: this package was built on Debian $built_on,\
 whose libraries Debian ${version[$release]} does not have; release packages are built on Debian 12")
        continue
    fi
    echo "== $package on a clean $release"
    made_system "$release" "clean-$release" || fail "mmdebstrap could not make the $release system"
    lower=$system
    root=$work/$release/root
    mkdir -p "$work/$release/upper" "$work/$release/work" "$root"
    mount_in -t overlay overlay \
        -o "lowerdir=$lower,upperdir=$work/$release/upper,workdir=$work/$release/work" "$root"
    mount_system "$root"
    mkdir -p "$root/tmp/.X11-unix"
    mount_in --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
    cp "${deb[0]}" "$root/tmp/"
    in_root() {
        chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
            DEBIAN_FRONTEND=noninteractive "$@"
    }
    in_root apt-get update -q >"$work/$release/apt.log" 2>&1 || fail "apt-get update: $(tail "$work/$release/apt.log")"
    in_root apt-get install -y -q --no-install-recommends "/tmp/$(basename "${deb[0]}")" \
        >>"$work/$release/apt.log" 2>&1 || fail "apt-get install on $release: $(tail -n 20 "$work/$release/apt.log")"
    ok "apt-get install ./$(basename "${deb[0]}") on a clean $release"

    # Every library the program links comes from a package that Depends names.
    # (Read whole before it is searched: a reader that stops at the first
    # match would end ldconfig on a broken pipe.)
    libraries=$(in_root /sbin/ldconfig -p)
    for library in "${needed[@]}"; do
        path=$(awk -v l="$library" '$1 == l && !found {print $NF; found = 1}' <<<"$libraries")
        [[ -n $path ]] || fail "$library, which the program links, is not on $release after the install"
        # dpkg knows a file by the path its package gave, on either side of
        # the merged /usr and of a symbolic link.
        resolved=$(in_root readlink -f "$path")
        owner=
        for candidate in "$path" "$resolved" "${path#/usr}" "${resolved#/usr}" "/usr$path" "/usr$resolved"; do
            owner=$(in_root dpkg -S "$candidate" 2>/dev/null | sed -n '1s/:.*//p') || true
            [[ -n $owner ]] && break
        done
        [[ -n $owner ]] || fail "no package on $release owns $path ($library)"
        # Or the package stands in for one that Depends names (Debian 13's
        # libqt6core6t64 provides libqt6core6).
        mapfile -t names < <(in_root dpkg-query -W -f '${Provides}' "$owner" | tr ',' '\n' |
            sed -E 's/\(.*\)//; s/^ +| +$//g' | grep -v '^$' || true)
        names+=("$owner")
        named=0
        for name in "${names[@]}"; do
            [[ " ${depends[*]} " == *" $name "* ]] && named=1
        done
        ((named)) ||
            fail "$library comes from $owner, which Depends ($(dpkg-deb -f "${deb[0]}" Depends)) does not name"
    done
    ok "on $release every library the program links (${needed[*]}) comes from a package Depends names"

    in_root mkdir -p -m 700 /tmp/runtime
    in_root env DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=/tmp/runtime /usr/bin/flagwright \
        2>"$work/program.log" &
    program_pid=$!
    pids+=("$program_pid")
    window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Flagwright$' | head -n1) ||
        fail "the installed program's window did not appear on $release: $(cat "$work/program.log")"
    read -r got_w got_h < <(xdotool getwindowgeometry --shell "$window" |
        awk -F= '/^WIDTH/{w=$2} /^HEIGHT/{h=$2} END{print w, h}')
    [[ "$got_w x $got_h" == "$want_w x $want_h" ]] ||
        fail "the window on $release is $got_w x $got_h, expected $want_w x $want_h"
    ok "the installed program's window \"Flagwright\" comes up on $release, $got_w x $got_h"
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true

    # Purging leaves none of the package's files (directories that other
    # packages share, /usr/bin and the like, are no file of its own).
    in_root dpkg -L "$package" >"$work/$release/files"
    grep -qx /usr/bin/flagwright "$work/$release/files" || fail "dpkg -L $package on $release lists no program"
    in_root apt-get purge -y -q "$package" >>"$work/$release/apt.log" 2>&1 || fail "apt-get purge on $release"
    left=()
    while read -r file; do
        [[ -L $root$file || (-e $root$file && ! -d $root$file) ]] && left+=("$file")
    done <"$work/$release/files"
    ((${#left[@]} == 0)) || fail "apt-get purge on $release left ${left[*]}"
    ok "apt-get purge on $release leaves no file of $package"
    unmount_all

    # Debian's own check of installing and purging, on a copy of the same
    # clean system. The package is in no archive, so there is no upgrade to
    # try. Debian 13's debconf leaves the folder it makes when it first
    # configures a package, which Debian 12's piuparts does not know of.
    piuparts --existing-chroot="$lower" --distribution="$release" --mirror="$mirror" \
        --no-upgrade-test --ignore=/var/cache/debconf/tmp.ci/ "${deb[0]}" >"$work/$release/piuparts.log" 2>&1 ||
        fail "piuparts on $release: $(grep -E 'FAIL|ERROR' "$work/$release/piuparts.log" | tail -n 20)"
    ok "piuparts on $release: $(grep -o 'PASS: All tests.' "$work/$release/piuparts.log")"
done
((${#not_tried[@]} == 0)) || skip "${not_tried[*]}"
echo "clean-system install test passed"
