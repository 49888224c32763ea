#!/usr/bin/env bash
# The cost of building and testing, for comparing before and after a change:
#   - a clean build in a folder of its own with the compiler cache off: wall time and CPU seconds
#     (user + system of every compile and link);
#   - the suite on each engine: wall time and the sum of the entries' times (seconds·process).
# Run through `./zv medir`; ZV_JOBS sets the parallel jobs, ZV_MEDIR_DIR the build folder
# (default: build-medir, removed first).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
DIR=${ZV_MEDIR_DIR:-$ROOT/build-medir}
JOBS=${ZV_JOBS:-$(nproc)}
export CCACHE_DISABLE=1 QT_QPA_PLATFORM=offscreen

rm -rf "$DIR"
inicio=$(date +%s.%N)
( cmake -S "$ROOT" -B "$DIR" -G Ninja -DCMAKE_BUILD_TYPE=Dev >/dev/null
  cmake --build "$DIR" -j "$JOBS" >/dev/null
  times >"$DIR.tempos" )
fim=$(date +%s.%N)
# `times` prints the shell's own line, then its children's: "XmY.YYYs XmZ.ZZZs".
cpu=$(tail -n 1 "$DIR.tempos" | awk '{ s = 0; for (i = 1; i <= 2; i++) { split($i, p, "m"); sub("s", "", p[2]); s += p[1] * 60 + p[2] } printf "%.0f", s }')
rm -f "$DIR.tempos"
printf 'build limpo: %.0f s de relógio, %s s de CPU (%d tarefas)\n' "$(awk -v a="$inicio" -v b="$fim" 'BEGIN { print b - a }')" "$cpu" "$JOBS"

soma() { awk '/Test +#[0-9]+:/ { for (i = 1; i <= NF; i++) if ($i == "sec") s += $(i - 1) } END { printf "%.0f", s }' "$1"; }
source <(sed -n '/^free_port()/,/^}/p; /^usa_memoria()/,/^}/p; /^pg_start()/,/^}/p; /^pg_stop()/,/^}/p' "$ROOT/zv")
PGVER=15; PG_DIR=""; TMP_TESTES=""
trap pg_stop EXIT
pg_start
usa_memoria
export ZV_TEST_PG_SERVIDOR="Driver=PostgreSQL;Host=127.0.0.1;Port=$PG_PORT;Database=zvtest;User ID=postgres"
for motor in sqlite pg; do
  log="$DIR/ctest-$motor.log"
  inicio=$(date +%s.%N)
  ctest --test-dir "$DIR" -j "$JOBS" -L "^$motor\$" >"$log" 2>&1 || echo "falhas em $motor: veja $log"
  fim=$(date +%s.%N)
  printf 'suíte em %s: %.0f s de relógio, %s s·processo\n' "$motor" "$(awk -v a="$inicio" -v b="$fim" 'BEGIN { print b - a }')" "$(soma "$log")"
done
