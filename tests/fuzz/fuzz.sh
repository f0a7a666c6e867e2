#!/usr/bin/env bash
# The fuzz preset from the test suite, or by hand for longer runs:
#   fuzz.sh build                        configures and builds build/fuzz
#   fuzz.sh run TARGET SECONDS WORKDIR   fuzzes TARGET for SECONDS over a copy of its kept corpus
# Leaves with 77 (skipped) where clang is missing. Inputs that break a target land in WORKDIR/crashes/.
set -euo pipefail
cd "$(dirname "$0")/../.."

if ! command -v clang++ >/dev/null; then
  echo "clang++ is missing: no fuzzing (scripts/install-deps installs it)"
  exit 77
fi

case "${1:-}" in
  build)
    cmake --preset fuzz >/dev/null
    cmake --build --preset fuzz -j "${MZ_FUZZ_JOBS:-2}"
    ;;
  run)
    target=$2 seconds=$3 work=$4
    binary=build/fuzz/tests/fuzz/fuzz_$target
    [ -x "$binary" ] || { echo "$binary is missing: run '$0 build' first"; exit 1; }
    rm -rf "$work"
    mkdir -p "$work/corpus" "$work/crashes"
    cp tests/fuzz/corpus/"$target"/* "$work/corpus/"
    dict=()
    [ -f "tests/fuzz/$target.dict" ] && dict=("-dict=tests/fuzz/$target.dict")
    # libFuzzer's own failure codes (77 for a crash) must not read as "skipped".
    exec "$binary" -max_total_time="$seconds" -max_len=16384 -rss_limit_mb=2048 -timeout=10 \
      -error_exitcode=1 -timeout_exitcode=1 -print_final_stats=1 -artifact_prefix="$work/crashes/" \
      "${dict[@]}" "$work/corpus"
    ;;
  *)
    echo "usage: $0 build | run TARGET SECONDS WORKDIR" >&2
    exit 2
    ;;
esac
