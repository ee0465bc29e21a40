# Sourced by the tests that run on minimal Debian systems of their own, made
# with mmdebstrap from the Debian mirror that this machine's apt sources name
# and kept in a cache folder outside the checkout ($FLAGWRIGHT_CACHE,
# /var/cache/flagwright by default), so that the next run reuses them. They
# need root; mount_in records each mount in $mounted, and unmount_all, which
# the caller runs on exit, undoes them in reverse.
made_system_cache=${FLAGWRIGHT_CACHE:-/var/cache/flagwright}
mounted=()

# Sets $mirror, or says why the caller must skip: find_mirror RELEASE
find_mirror() {
    mirror=$("$(dirname "${BASH_SOURCE[0]}")/debian-mirror")
    if [[ -z $mirror ]]; then
        why_not="this machine's apt sources name no Debian mirror for its own release"
        return 1
    fi
    if ! curl --fail --silent --show-error --max-time 20 --output /dev/null \
        "$mirror/dists/$1/Release"; then
        why_not="the Debian mirror $mirror does not answer for $1"
        return 1
    fi
}

# Makes the system NAME of RELEASE, with the packages INCLUDE (comma-separated)
# besides apt, unless the cache has it; sets $system to its folder:
# made_system RELEASE NAME [INCLUDE]
made_system() {
    local release=$1 name=$2 include=${3:-}
    system=$made_system_cache/$name
    if [[ -x $system/usr/bin/apt-get ]]; then
        echo "Reusing the $release system in $system"
        return 0
    fi
    echo "Making a minimal $release system in $system from $mirror"
    mkdir -p "$made_system_cache"
    rm -rf "$system.partial"
    mmdebstrap --variant=apt ${include:+"--include=$include"} "$release" "$system.partial" "$mirror" ||
        return 1
    mv "$system.partial" "$system"
}

mount_in() {
    mount "$@"
    mounted+=("${*: -1}")
}

# The kernel's file systems and the devices inside ROOT, and name service.
mount_system() {
    local root=$1
    mount_in -t proc proc "$root/proc"
    mount_in -t sysfs sysfs "$root/sys"
    mount_in --bind /dev "$root/dev"
    mount_in --bind /dev/pts "$root/dev/pts"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
}

unmount_all() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" 2>/dev/null || umount --lazy "${mounted[i]}" 2>/dev/null || true
    done
    mounted=()
}
