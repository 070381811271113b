#!/usr/bin/env bash
# Sets up, builds and runs every test: the Release build, the same suite
# under AddressSanitizer and UndefinedBehaviorSanitizer, and a short run of
# each fuzzer from its seeds (fuzz/corpus/NAME) with its dictionary
# (fuzz/NAME.dict). Tests that need a display run under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
jobs=$(nproc)

echo "== Release build and tests"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DORKWM_TESTS=ON -DORKWM_BENCH=ON >/dev/null
cmake --build build -j"$jobs"
(cd build && xvfb-run -a ctest -j"$jobs" --output-on-failure)

echo "== Fuzzers (short runs)"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORKWM_TESTS=OFF -DORKWM_FUZZ=ON >/dev/null
cmake --build build-fuzz -j"$jobs"
for fuzzer in build-fuzz/fuzz/*_fuzz; do
  name=$(basename "$fuzzer" _fuzz)
  # The fuzzer adds what it finds to its corpus: it works on a copy in the
  # build folder, which keeps growing from run to run.
  mkdir -p "build-fuzz/corpus/$name"
  cp fuzz/corpus/"$name"/* "build-fuzz/corpus/$name/"
  # Run inside the build folder so any crash input lands there, not in the tree.
  (cd build-fuzz && "../$fuzzer" "corpus/$name" -dict="../fuzz/$name.dict" -max_total_time=15 2>&1 | tail -n 1)
done

echo "== Sanitizer build and tests"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DORKWM_TESTS=ON -DORKWM_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd build-asan && xvfb-run -a ctest -j"$jobs" --output-on-failure)
