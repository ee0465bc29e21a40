#!/usr/bin/env bash
# Signing, with a throwaway self-signed certificate made here: with
# FLAGWRIGHT_SIGNING_CERT and FLAGWRIGHT_SIGNING_KEY set, cpack signs the
# program in the zip and in the installer, the installer, and the uninstaller
# that the installer writes; each verifies against the certificate, the
# signed program still starts under Wine, and one changed byte fails the
# check.
#   signing_test.sh WINE-RUN BUILD-DIR PREFIX-DIR ARCH
set -euo pipefail
wine_run=$1 build=$2 prefix=$3 arch=$4
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

source "$source_dir/tests/e2e/lib.sh"
harness_start

openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Flagwright signing test" \
    -keyout "$work/key.pem" -out "$work/cert.pem" 2>"$work/openssl.log" ||
    fail "openssl: $(cat "$work/openssl.log")"
export FLAGWRIGHT_SIGNING_CERT=$work/cert.pem FLAGWRIGHT_SIGNING_KEY=$work/key.pem
(cd "$build" && cpack -B "$work/package" >"$work/cpack.log" 2>&1) || fail "cpack: $(cat "$work/cpack.log")"
unset FLAGWRIGHT_SIGNING_CERT FLAGWRIGHT_SIGNING_KEY
installer=("$work"/package/flagwright-*-windows-"$arch".exe)
zip=("$work"/package/flagwright-*-windows-"$arch".zip)
python3 -m zipfile -e "${zip[0]}" "$work/unzipped"
program=("$work"/unzipped/*/flagwright.exe)

verify() {
    osslsigncode verify -CAfile "$work/cert.pem" -in "$1" >"$work/verify.log" 2>&1
}
for file in "${program[0]}" "${installer[0]}"; do
    verify "$file" || fail "$(basename "$file") does not verify: $(cat "$work/verify.log")"
done
ok "the program in the zip and the installer are signed and verify"

rm -rf "$prefix"
timeout --kill-after=5 120 "$wine_run" --prefix "$prefix" --wait -- "${installer[0]}" /S ||
    fail "the signed installer failed"
install_dir=$(find "$prefix/wine/drive_c" -maxdepth 2 -type d -name Flagwright -path '*/Program Files*')
for file in Uninstall.exe flagwright.exe; do
    verify "$install_dir/$file" || fail "the installed $file does not verify: $(cat "$work/verify.log")"
done
ok "the installed program and uninstaller are signed and verify"

start_own_x
host_tool closewindow -lxcb
launch 60 "$wine_run" --prefix "$prefix" -- "${program[0]}"
close_and_expect_exit_0 "$work/closewindow"
ok "the signed program starts under Wine"

# One byte of the code changed: the signature no longer holds.
cp "${program[0]}" "$work/changed.exe"
printf '\x90' | dd of="$work/changed.exe" bs=1 seek=$((0x1100)) conv=notrunc status=none
cmp -s "${program[0]}" "$work/changed.exe" && fail "the byte was not changed"
! verify "$work/changed.exe" || fail "a program with one byte changed still verifies"
ok "one byte changed, and the signature fails"
remove_prefix "$prefix"
echo "signing test passed"
