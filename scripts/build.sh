#!/usr/bin/env bash
# Installs what is missing and builds into build/ with the system's compiler,
# or with --sanitize into build-sanitize/ with clang: AddressSanitizer and
# UndefinedBehaviorSanitizer, warnings as errors, and the fuzz targets,
# or with --thread-sanitize into build-tsan/ with clang and ThreadSanitizer.
# With --program only the program and the controller emulator are built,
# not the tests and benchmarks. Names after the build kind are the targets
# to build instead of all.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

targets=()
if [ "${1:-}" = "--program" ]; then
  targets=(--target velzar velzar-emulator)
  shift
fi
# Line tables are all the sanitizers' reports need, and compile a fifth
# faster than full debug information.
clang_options=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug
               -DCMAKE_C_FLAGS_DEBUG=-gline-tables-only -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only)
case "${1:-}" in
  --sanitize)
    dir=build-sanitize
    # No benchmarks: nothing runs them here, and the g++ build, where a
    # warning fails CI, compiles them.
    # Each unity batch's files in the other order from the g++ build's, so a
    # file missing an include fails one of the two.
    options=("${clang_options[@]}" -DVELZAR_SANITIZE=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DVELZAR_BENCH=OFF
             -DVELZAR_UNITY_REVERSED=ON)
    shift
    ;;
  --thread-sanitize)
    dir=build-tsan
    options=("${clang_options[@]}" -DCMAKE_CXX_FLAGS=-fsanitize=thread
             -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread)
    shift
    ;;
  *)
    dir=build
    # Line tables and function names are enough for a backtrace, and compile
    # a quarter faster than full debug information.
    options=(-DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG")
    ;;
esac
for target in "$@"; do
  if [[ $target == -* ]]; then
    echo "build.sh: unknown option $target" >&2
    exit 2
  fi
  targets+=(--target "$target")
done
if command -v ccache >/dev/null 2>&1; then
  # Paths are hashed relative to this folder and the build folder not at all,
  # so a clone in another folder finds what this one compiled.
  launcher="env;CCACHE_BASEDIR=$PWD;CCACHE_NOHASHDIR=1;ccache"
  options+=(-DCMAKE_C_COMPILER_LAUNCHER="$launcher" -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher")
fi
cmake -S . -B "$dir" -G Ninja "${options[@]}" >/dev/null
cmake --build "$dir" -j "$(nproc)" "${targets[@]}"
