#!/usr/bin/env bash
# The Linux suite once more on Debian 13, on a minimal Debian 13 of its own:
# made with mmdebstrap from the Debian mirror that this machine's apt
# sources name, kept in a cache folder outside the checkout so that the next
# run reuses it (and the packages installed in it), with this checkout copied
# in. Inside it runs scripts/setup test, builds the dev preset and runs its
# tests (core, the Qt window tests, the X11 and Wayland end-to-end tests),
# then the web preset and its tests (core under Node, the page in Chromium),
# and the system suites' Orca tests, reading the program and the page. A
# suite skipped inside is named, and skips this one (CI=true fails it).
#   debian13_test.sh
# Needs root (it mounts and changes root); every mount is undone on exit.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
release=trixie

source "$source_dir/tests/e2e/lib.sh"
source "$source_dir/scripts/lib/made-system.sh"
harness_start unmount_all
((EUID == 0)) || skip "the Debian 13 pass: it needs root, to mount and change root into the made system"
find_mirror "$release" || skip "the Debian 13 pass: $why_not"
made_system "$release" debian13 ca-certificates,git || fail "mmdebstrap could not make the Debian 13 system"
root=$system
grep -q '^VERSION_CODENAME=trixie' "$root/etc/os-release" || fail "$root is not Debian 13"
# The system's root is a mount point of its own, as a booted system's is:
# the Orca tests inside make a mount namespace, which needs one at "/".
mount_in --bind "$root" "$root"
mount_system "$root"

# This checkout as it stands, its untracked files included, without builds.
rm -rf "$root/src"
mkdir -p "$root/src"
(cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
    tar --null --files-from=- -cf -) | tar -xf - -C "$root/src"

# The made system trusts the certificate authorities that this machine has
# added to its own (as a network's proxy may need), so that npm reaches its
# registry from inside as from here.
if compgen -G '/usr/local/share/ca-certificates/*' >/dev/null; then
    cp -a /usr/local/share/ca-certificates/. "$root/usr/local/share/ca-certificates/"
    chroot "$root" update-ca-certificates >/dev/null
fi

status=0
chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root LANG=C.UTF-8 NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt CI="${CI:-}" /bin/bash -c '
        set -euo pipefail
        cd /src
        . /etc/os-release
        echo "== Debian 13 pass on $PRETTY_NAME"
        scripts/setup test
        for preset in dev web; do
            cmake --preset "$preset"
            cmake --build --preset "$preset"
            ctest --preset "$preset" || true
        done
        echo "== Orca reads the program and the page on Debian 13"
        cmake --preset system -DFLAGWRIGHT_DESKTOP_BUILD=/src/build/dev
        ctest --preset system --label-regex "^a11y$" || true
        ci=()
        [[ $CI == true ]] && ci=(--ci)
        scripts/lib/test-summary "${ci[@]}" --skipped-status 77 build/test-results/{dev,web,system}.xml
    ' || status=$?
((status != 77)) || skip "the Debian 13 pass: a suite inside did not run (named in the summary above)"
((status == 0)) || fail "the Linux suite failed on Debian 13"
echo "Debian 13 pass passed"
