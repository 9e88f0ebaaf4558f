#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds examples/consumer, a program outside the package's build, three ways and runs each
# headless: against an installed copy through find_package(kovo) and through pkg-config, and
# with the package's sources through add_subdirectory; with -Wall -Wextra -Werror under g++
# and clang++ (when clang++-14 is there); the package itself is compiled with clang there too.
# Usage: scripts/check_consumer.sh [BUILD_DIR]   (a configured build of the package; default build)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" > /dev/null
echo "installed into $prefix"

compilers=(g++)
command -v clang++-14 > /dev/null && compilers+=(clang++-14)
flags="-Wall -Wextra -Werror"
for cxx in "${compilers[@]}"; do
    name=$(basename "$cxx")
    echo "-- find_package, $name"
    cmake -S examples/consumer -B "$work/fp-$name" -DCMAKE_CXX_COMPILER="$cxx" \
          -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_PREFIX_PATH="$prefix" > /dev/null
    cmake --build "$work/fp-$name" -j "$(nproc)" > /dev/null
    "$work/fp-$name/consumer" "$work/fp-$name.png"

    echo "-- pkg-config, $name"
    PKG_CONFIG_PATH=$prefix/lib/pkgconfig:$prefix/lib/x86_64-linux-gnu/pkgconfig \
        bash -c "$cxx -std=c++20 $flags examples/consumer/main.cpp -o '$work/pc-$name' \
                 \$(pkg-config --cflags --libs kovo)"
    "$work/pc-$name" "$work/pc-$name.png"
done

# The whole package compiled again inside the program's build, with the last compiler (clang
# when there is one), warnings as errors.
cxx=${compilers[-1]}
echo "-- add_subdirectory, $(basename "$cxx")"
cmake -S examples/consumer -B "$work/sub" -DKOVO_SOURCE_DIR="$root" -DCMAKE_CXX_COMPILER="$cxx" \
      -DCMAKE_CXX_FLAGS="$flags" > /dev/null
cmake --build "$work/sub" -j "$(nproc)" > /dev/null
"$work/sub/consumer" "$work/sub.png"
echo "consumer: built and ran every way"
