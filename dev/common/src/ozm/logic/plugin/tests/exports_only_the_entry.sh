#!/usr/bin/env bash
# Checks that each logic plug-in module given exports exactly one symbol, its
# entry point ai::InitAi: the defined symbols of its dynamic symbol table.
set -euo pipefail
status=0
for module in "$@"; do
  exported="$(nm -D --defined-only -C "$module" | awk '{ $1 = ""; $2 = ""; sub(/^ +/, ""); print }')"
  if [ "$exported" != "ai::InitAi()" ]; then
    echo "$module exports more or other than ai::InitAi():"
    printf '  %s\n' "$exported"
    status=1
  fi
done
exit $status
