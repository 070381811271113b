#!/usr/bin/env bash
# Sets up, builds and runs every test: the Release build, a short run of
# each fuzzer from its seeds (fuzz/corpus/NAME) with its dictionary
# (fuzz/NAME.dict), and the same suite under AddressSanitizer and
# UndefinedBehaviorSanitizer. Two build trees: Release, and one clang tree
# with the sanitizers that also builds the fuzzers. Tests that need a
# display run under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
jobs=$(nproc)
# Each step says how long the run has taken so far, so slow steps show.
step() { echo "== $1 (at $((SECONDS / 60)) min $((SECONDS % 60)) s)"; }

step "Release build and tests"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DORKWM_TESTS=ON -DORKWM_BENCH=ON >/dev/null
cmake --build build -j"$jobs"
(cd build && xvfb-run -a ctest -j"$jobs" --output-on-failure)

step "Sanitizer build (clang): the suite and the fuzzers"
# One tree serves both: the game code carries AddressSanitizer,
# UndefinedBehaviorSanitizer and the fuzzers' coverage, so the fuzz targets
# link against the same objects as the tests. -O1 keeps the end-to-end games
# of the suite well inside their time limits under the sanitizers.
CC=clang CXX=clang++ cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_FLAGS_DEBUG="-g -O1" -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DORKWM_TESTS=ON -DORKWM_SANITIZE=ON -DORKWM_FUZZ=ON >/dev/null
cmake --build build-sanitize -j"$jobs"

step "Fuzzers (short runs)"
for fuzzer in build-sanitize/fuzz/*_fuzz; do
  name=$(basename "$fuzzer" _fuzz)
  # The fuzzer adds what it finds to its corpus: it works on a copy in the
  # build folder, which keeps growing from run to run.
  mkdir -p "build-sanitize/corpus/$name"
  cp fuzz/corpus/"$name"/* "build-sanitize/corpus/$name/"
  # Run inside the build folder so any crash input lands there, not in the tree.
  (cd build-sanitize && "../$fuzzer" "corpus/$name" -dict="../fuzz/$name.dict" -max_total_time=15 2>&1 | tail -n 1)
done

step "Sanitizer tests"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd build-sanitize && xvfb-run -a ctest -j"$jobs" --output-on-failure)
step "Done"
