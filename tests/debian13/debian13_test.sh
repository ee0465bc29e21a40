#!/usr/bin/env bash
# The Linux suite once more on Debian 13, on a minimal Debian 13 of its own:
# made with mmdebstrap from the Debian mirror that this machine's apt
# sources name, kept in a cache folder outside the checkout so that the next
# run reuses it (and the packages installed in it), with this checkout copied
# in. Inside it runs scripts/setup test, builds the dev preset and runs its
# tests: core, the Qt window tests, the X11 and Wayland end-to-end tests.
#   debian13_test.sh
# Needs root (it mounts and changes root); every mount is undone on exit.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
release=trixie

skip() { echo "SKIP: the Debian 13 pass: $*"; exit 0; }
fail() { echo "FAIL: $*" >&2; exit 1; }

((EUID == 0)) || skip "it needs root, to mount and change root into the made system"

# The mirror that serves this machine's own release, from its apt sources in
# either format (deb822 .sources files, one-line .list files).
mirror=$(/usr/bin/python3 - <<'PY'
import glob, re
codename = dict(line.rstrip("\n").split("=", 1) for line in open("/etc/os-release") if "=" in line)
codename = codename.get("VERSION_CODENAME", "").strip('"')
found = []
for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
    for block in open(path).read().split("\n\n"):
        fields = {}
        for line in block.splitlines():
            if ":" in line and not line.startswith(("#", " ")):
                key, value = line.split(":", 1)
                fields[key.strip().lower()] = value.split()
        if ("deb" in fields.get("types", []) and codename in fields.get("suites", [])
                and "main" in fields.get("components", []) and fields.get("enabled", ["yes"]) != ["no"]):
            found += fields.get("uris", [])
for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
    try:
        lines = open(path).read().splitlines()
    except OSError:
        continue
    for line in lines:
        words = re.sub(r"\[[^]]*\]", "", line.split("#", 1)[0]).split()
        if len(words) >= 4 and words[0] == "deb" and words[2] == codename and "main" in words[3:]:
            found.append(words[1])
print(found[0].rstrip("/") if found else "")
PY
)
[[ -n $mirror ]] || skip "this machine's apt sources name no Debian mirror for its own release"
curl --fail --silent --show-error --max-time 20 --output /dev/null "$mirror/dists/$release/Release" ||
    skip "the Debian mirror $mirror does not answer for $release"

cache=${FLAGWRIGHT_CACHE:-/var/cache/flagwright}
root=$cache/debian13
mounted=()
cleanup() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" 2>/dev/null || umount --lazy "${mounted[i]}" 2>/dev/null || true
    done
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP
mount_in() {
    mount "$@"
    mounted+=("${*: -1}")
}

if [[ ! -x $root/usr/bin/apt-get ]]; then
    echo "Making a minimal Debian 13 in $root from $mirror"
    mkdir -p "$cache"
    rm -rf "$root.partial"
    mmdebstrap --variant=apt --include=ca-certificates,git "$release" "$root.partial" "$mirror" ||
        fail "mmdebstrap could not make the Debian 13 system"
    mv "$root.partial" "$root"
else
    echo "Reusing the Debian 13 system in $root"
fi
grep -q '^VERSION_CODENAME=trixie' "$root/etc/os-release" || fail "$root is not Debian 13"

mount_in -t proc proc "$root/proc"
mount_in -t sysfs sysfs "$root/sys"
mount_in --bind /dev "$root/dev"
mount_in --bind /dev/pts "$root/dev/pts"
cp /etc/resolv.conf "$root/etc/resolv.conf"

# This checkout as it stands, its untracked files included, without builds.
rm -rf "$root/src"
mkdir -p "$root/src"
(cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
    tar --null --files-from=- -cf -) | tar -xf - -C "$root/src"

chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root LANG=C.UTF-8 /bin/bash -c '
        set -euo pipefail
        cd /src
        . /etc/os-release
        echo "== Debian 13 pass on $PRETTY_NAME"
        scripts/setup test
        cmake --preset dev
        cmake --build --preset dev
        ctest --preset dev
    ' || fail "the Linux suite failed on Debian 13"
echo "Debian 13 pass passed"
