#!/usr/bin/env bash
# The release files are reproducible: scripts/package in two fresh clones of
# this checkout's commit, in folders of different names and depths, a few
# seconds apart and with different umasks, must give files with the same
# SHA-256. Where one differs, the test says which and shows where (diffoscope
# where it is installed, else the first differing bytes).
#   reproducible_test.sh
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
source "$source_dir/tests/e2e/lib.sh"
harness_start

first=$work/one
second=$work/another/clone
git clone --quiet "$source_dir" "$first"
sleep 2
mkdir -p "$work/another"
git clone --quiet "$source_dir" "$second"
(umask 077 && "$first/scripts/package" >"$work/first.log" 2>&1) || fail "scripts/package: $(tail "$work/first.log")"
sleep 2
(umask 002 && "$second/scripts/package" >"$work/second.log" 2>&1) || fail "scripts/package: $(tail "$work/second.log")"

mapfile -t files < <(cd "$first/build/dist" && ls)
((${#files[@]} >= 4)) || fail "scripts/package made only ${files[*]}"
for file in "${files[@]}"; do
    [[ $file == SHA256SUMS ]] && continue
    one=$first/build/dist/$file other=$second/build/dist/$file
    [[ -f $other ]] || fail "the second clone made no $file"
    if ! cmp -s "$one" "$other"; then
        echo "$file differs between the two clones:" >&2
        if command -v diffoscope >/dev/null; then
            diffoscope "$one" "$other" | head -n 60 >&2 || true
        else
            cmp -l "$one" "$other" | head -n 20 >&2 || true
        fi
        fail "$file is not reproducible"
    fi
    ok "$file: $(sha256sum "$one" | cut -d' ' -f1) from both clones"
done
echo "reproducibility test passed"
