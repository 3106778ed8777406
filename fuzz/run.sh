#!/usr/bin/env bash
# Builds every harness in fuzz/ with clang, libFuzzer, ASan and UBSan, and runs
# each for SECONDS (default 60) on its seeds.
#
# A harness fuzz/NAME.cpp defines LLVMFuzzerTestOneInput; its seeds live in
# tests/*/corpus/NAME/ (every such directory is used), its dictionary, if it
# has one, in fuzz/NAME.dict. Inputs found during the
# run go to a scratch corpus, so the seed directories stay as committed. A
# finding leaves its input in build-fuzz/findings/ and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
secs="${1:-60}"
./tools/install-deps.sh
need=()
command -v clang++ >/dev/null || need+=(clang)
ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1 \
  || need+=(libclang-rt-14-dev)
if [ ${#need[@]} -gt 0 ]; then
  apt-get update -qq >&2
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}" >&2
fi
# Absolute paths: a harness may change its working directory.
root=$(pwd)
dir=build-fuzz
CXX=clang++ cmake -S . -B "$dir" -G Ninja -DIRU_FUZZ=ON -DIRU_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$dir"
mkdir -p "$dir/findings"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
pids=()
names=()
for src in fuzz/*.cpp; do
  [ -e "$src" ] || continue
  name=$(basename "$src" .cpp)
  work="$root/$dir/corpus/$name"
  mkdir -p "$work"
  # A dictionary fuzz/NAME.dict, when there is one, guides the mutations.
  dict=()
  [ -f "fuzz/$name.dict" ] && dict=(-dict="$root/fuzz/$name.dict")
  seeds=()
  for d in tests/*/corpus/"$name"; do
    [ -d "$d" ] && seeds+=("$root/$d")
  done
  "$dir/fuzz/fuzz_$name" "${dict[@]}" -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$root/$dir/findings/$name-" -print_final_stats=1 \
    "$work" "${seeds[@]}" >"$dir/$name.log" 2>&1 &
  pids+=($!)
  names+=("$name")
done
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz ${names[$i]}: no finding ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$dir/${names[$i]}.log" | grep -o '[0-9]*$') runs)"
  else
    echo "fuzz ${names[$i]}: FINDING, see $dir/${names[$i]}.log" >&2
    tail -40 "$dir/${names[$i]}.log" >&2
    status=1
  fi
done
exit $status
