# shellcheck shell=bash disable=SC2154,SC2034

# What the benchmarks share (scripts/bench, scripts/bench-evolucao), sourced once each has set
# `root`, `build` and its working folder `work`: the tool's own cache folder, the programs
# built, and the timings. Timings go in $tempo (seconds), and bc and printf read and write them
# with a decimal point whatever the user's locale.

# The tool's cache folder (the empty private database, the kept sums) is the bench's own.
export XDG_CACHE_HOME="$work/cache"
esquece() { rm -f "$XDG_CACHE_HOME"/norv-ensino/somas-*; }

"$root/scripts/install-deps"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target norv-ensino-demo norv-ensino-cli >/dev/null

now() { date +%s.%N; }
export LC_NUMERIC=C

# The demo database $1 made ready to be measured. Its new pages are written out first: the
# flush would otherwise run during the first measurements and slow them down by up to half.
# Every measurement then reads the database from memory (aquece): the file is read just before
# each one, as a kernel that reclaims cold pages on its own may have dropped it in between.
prepara() {
    fdb=$1
    sync
    echo "SELECT COUNT(*) FROM CONDIA_TCE;" | isql-fb -q -user SYSDBA "$fdb" >/dev/null
}
aquece() { cat "$fdb" >/dev/null; }

# Keeps $tempo as entry $2 of the associative array named $1 when it is the fastest so far.
menor() {
    local -n tabela=$1
    if [ -z "${tabela[$2]:-}" ] || [ "$(echo "$tempo < ${tabela[$2]}" | bc -l)" = 1 ]; then
        tabela[$2]=$tempo
    fi
}

# One full scan of the postings, "SELECT COUNT(*), SUM(DEBIT) FROM CONDIA_TCE" through isql-fb
# (program start included, as the tool's own start is).
varre() {
    aquece
    local t0 t1
    t0=$(now)
    echo "SELECT COUNT(*), SUM(DEBIT) FROM CONDIA_TCE;" | isql-fb -q -user SYSDBA "$fdb" >/dev/null
    t1=$(now)
    tempo=$(echo "$t1 - $t0" | bc -l)
}

# A run of the batch tool with the arguments given: its time, its peak memory in $pico (KiB),
# and its exit status returned.
executa() {
    aquece
    local t0 t1 status=0
    t0=$(now)
    /usr/bin/time -f '%M' -o "$work/mem" "$build/cli/norv-ensino-cli" "$@" 2>/dev/null ||
        status=$?
    t1=$(now)
    tempo=$(echo "$t1 - $t0" | bc -l)
    pico=$(tail -1 "$work/mem")
    return $status
}
