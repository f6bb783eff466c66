#!/usr/bin/env bash
# One entry point for a fresh Debian 12 machine:
#   ./dev.sh run    install what is missing, build the program alone, copy it
#                   into run/ and start it there
#   ./dev.sh test   install what is missing, build everything, run every test
#                   headless
#   ./dev.sh build [target...]
#                   install what is missing, build everything (or the
#                   targets named)
# The program keeps its projects, settings and translation files beside its
# executable: run/ (ignored by git) is that folder, so that removing a build
# folder never takes them with it.
# With SMS_SANITIZE=1 in the environment, each of them works on a build made
# with clang, AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/,
# and the tests include a short run of each fuzz target. With SMS_WERROR=1
# every compiler warning stops the build (CI sets it).
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  cmake ninja-build g++ pkg-config ccache
  qt6-base-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev libjpeg-dev
  libzip-dev libqt6sql6-sqlite libsqlite3-dev mdbtools-dev
  python3-openpyxl python3-docx python3-xlwt python3-xlrd
  libxcb1-dev
  fonts-dejavu-core xvfb xauth xclip openbox
  libxml2-utils poppler-utils
)
BUILD_DIR=build
CONFIGURE=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${SMS_SANITIZE:-0}" != 0 ]; then
  # clang's sanitizer and libFuzzer runtimes come in libclang-rt.
  PACKAGES+=(clang libclang-rt-14-dev lld)
  BUILD_DIR=build-asan
  # Assertions on; -O1 with line tables keeps the build and the tests quick
  # and the reports readable.
  CONFIGURE=(
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
    -DCMAKE_BUILD_TYPE=Debug
    "-DCMAKE_C_FLAGS_DEBUG=-O1 -gline-tables-only"
    "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -gline-tables-only"
    -DSMS_SANITIZE=ON
  )
fi

if [ "${SMS_WERROR:-0}" != 0 ]; then
  CONFIGURE+=(-DSMS_WERROR=ON)
else
  CONFIGURE+=(-DSMS_WERROR=OFF)
fi

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

# build [target...]: everything, or only the targets named.
build() {
  install_missing
  # Let ccache share results between checkouts in different folders, and
  # cache the files compiled with a precompiled header (clang builds).
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  cmake -S . -B "$BUILD_DIR" -G Ninja "${CONFIGURE[@]}" >/dev/null
  local targets=()
  [ $# -gt 0 ] && targets=(--target "$@")
  cmake --build "$BUILD_DIR" --parallel "$(nproc)" "${targets[@]}"
}

PROGRAM=sms_alarm_configurator
RUN_DIR=run

case "${1:-}" in
  run)
    build "$PROGRAM"
    if [ ! -x "$BUILD_DIR/app/$PROGRAM" ]; then
      echo "The build did not produce $BUILD_DIR/app/$PROGRAM." >&2
      exit 1
    fi
    # A copy renamed into place: a copy of the program still running there
    # keeps its file, and a failed copy leaves the previous one whole.
    mkdir -p "$RUN_DIR"
    cp "$BUILD_DIR/app/$PROGRAM" "$RUN_DIR/.$PROGRAM.new"
    mv -f "$RUN_DIR/.$PROGRAM.new" "$RUN_DIR/$PROGRAM"
    if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
      echo "No display found: run it under a virtual one with"
      echo "  xvfb-run -a $RUN_DIR/$PROGRAM"
      exit 1
    fi
    exec "$RUN_DIR/$PROGRAM"
    ;;
  test)
    build
    export QT_QPA_PLATFORM=offscreen
    ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)" --timeout 300
    ;;
  build)
    shift
    build "$@"
    ;;
  *)
    echo "usage: [SMS_SANITIZE=1] $0 run|test|build" >&2
    exit 2
    ;;
esac
