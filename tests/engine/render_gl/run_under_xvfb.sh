#!/usr/bin/env bash
# Runs a command that needs a display inside a fresh Xvfb server with Mesa's software
# renderer, so window tests behave the same on a desktop, a build machine and CI. Without
# xvfb-run the test is skipped (exit 77, which CTest reports as skipped).
set -euo pipefail
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed (Debian: xvfb xauth); the window test is skipped"
  exit 77
fi
export LIBGL_ALWAYS_SOFTWARE=1
exec xvfb-run -a -s "-screen 0 1080x1920x24 -nolisten tcp" "$@"
