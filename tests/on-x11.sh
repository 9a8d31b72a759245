#!/bin/sh
# Runs a test on the X server of $DISPLAY; skipped (77) where there is none.
[ -n "${DISPLAY:-}" ] || exit 77
exec "$@"
