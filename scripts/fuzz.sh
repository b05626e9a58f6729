#!/bin/sh
# fuzz.sh BUILD SECONDS: runs every fuzzer of BUILD for SECONDS each and
# keeps the grown corpus under BUILD/fuzz-corpus.
set -eu
build=$(cd "$1" && pwd) seconds=$2
top=$(cd "$(dirname "$0")/.." && pwd)
for f in "$build"/fuzz/*; do
  [ -x "$f" ] || continue
  name=$(basename "$f")
  seeds=$(find "$top" -path "*/fuzz/corpus/$name" -type d | head -n 1)
  out="$build/fuzz-corpus/$name"
  mkdir -p "$out"
  [ -n "$seeds" ] && cp -rn "$seeds"/. "$out/" 2>/dev/null || true
  echo "== $name for ${seconds}s"
  (cd "$build" && "$f" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
     -print_final_stats=1 -artifact_prefix="$build/fuzz-crash-$name-" "$out") 2>&1 | tail -n 12
done
