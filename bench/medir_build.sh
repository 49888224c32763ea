#!/usr/bin/env bash
# The cost of building and testing, for comparing before and after a change:
#   - a clean build in a folder of its own with the compiler cache off: wall time and CPU seconds
#     (user + system of every compile and link);
#   - the suite on each engine: wall time and the sum of the entries' times (seconds·process),
#     and the PostgreSQL half against the SQLite half;
#   - the cold run on 2 cores: a fresh clone of the committed tree built and tested by
#     `taskset -c 0,1 env CCACHE_DISABLE=1 ZV_JOBS=2 ./zv test`, wall time.
# Run through `./zv medir` (it takes long: a manual command, not part of the suite); ZV_JOBS sets
# the parallel jobs of the first two, ZV_MEDIR_DIR the build folder (default: build-medir,
# removed first).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
DIR=${ZV_MEDIR_DIR:-$ROOT/build-medir}
JOBS=${ZV_JOBS:-$(nproc)}
export CCACHE_DISABLE=1 QT_QPA_PLATFORM=offscreen

# The build as ./zv runs it.
source <(sed -n '/^compila()/,/^}/p' "$ROOT/zv")
rm -rf "$DIR"
inicio=$(date +%s.%N)
( cmake -S "$ROOT" -B "$DIR" -G Ninja -DCMAKE_BUILD_TYPE=Dev >/dev/null
  BUILD=$DIR compila >/dev/null
  times >"$DIR.tempos" )
fim=$(date +%s.%N)
# `times` prints the shell's own line, then its children's: "XmY.YYYs XmZ.ZZZs".
cpu=$(tail -n 1 "$DIR.tempos" | awk '{ s = 0; for (i = 1; i <= 2; i++) { split($i, p, "m"); sub("s", "", p[2]); s += p[1] * 60 + p[2] } printf "%.0f", s }')
rm -f "$DIR.tempos"
printf 'build limpo: %.0f s de relógio, %s s de CPU (%d tarefas; meta: até 2292 s de CPU)\n' "$(awk -v a="$inicio" -v b="$fim" 'BEGIN { print b - a }')" "$cpu" "$JOBS"

soma() { awk '/Test +#[0-9]+:/ { for (i = 1; i <= NF; i++) if ($i == "sec") s += $(i - 1) } END { printf "%.0f", s }' "$1"; }
source <(sed -n '/^free_port()/,/^}/p; /^usa_memoria()/,/^}/p; /^pg_start()/,/^}/p; /^pg_stop()/,/^}/p' "$ROOT/zv")
PGVER=15; PG_DIR=""; TMP_TESTES=""
trap pg_stop EXIT
pg_start
usa_memoria
export ZV_TEST_PG_SERVIDOR="Driver=PostgreSQL;Host=$PG_DIR;Port=$PG_PORT;Database=zvtest;User ID=postgres"
export ZV_TEST_PG_RODADA=m$$
declare -A sproc
for motor in sqlite pg; do
  log="$DIR/ctest-$motor.log"
  inicio=$(date +%s.%N)
  ctest --test-dir "$DIR" -j "$JOBS" -L "^$motor\$" >"$log" 2>&1 || echo "falhas em $motor: veja $log"
  fim=$(date +%s.%N)
  sproc[$motor]=$(soma "$log")
  printf 'suíte em %s: %.0f s de relógio, %s s·processo\n' "$motor" "$(awk -v a="$inicio" -v b="$fim" 'BEGIN { print b - a }')" "${sproc[$motor]}"
done
printf 'PostgreSQL / SQLite: %s× em s·processo (meta: até 1,5×)\n' \
  "$(awk -v p="${sproc[pg]}" -v s="${sproc[sqlite]}" 'BEGIN { if (s > 0) printf "%.2f", p / s; else print "?" }')"
pg_stop

# The cold run: nothing cached, two cores, from a clone of the committed tree.
CLONE=$(mktemp -d /tmp/zv-medir-clone.XXXXXX)
git clone -q "$ROOT" "$CLONE/zv"
inicio=$(date +%s.%N)
rc=0
( cd "$CLONE/zv" && taskset -c 0,1 env CCACHE_DISABLE=1 ZV_JOBS=2 ./zv test >"$DIR/frio.log" 2>&1 ) || rc=$?
fim=$(date +%s.%N)
rm -rf "$CLONE"
[ "$rc" = 0 ] || echo "falhas na rodada fria: veja $DIR/frio.log"
printf 'rodada fria em 2 núcleos (clone novo, sem cache): %.1f min (meta: até 15 min)\n' \
  "$(awk -v a="$inicio" -v b="$fim" 'BEGIN { print (b - a) / 60 }')"
