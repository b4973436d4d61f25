#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs each fuzzer of a TAMBLO_FUZZ build for SECONDS, starting from its seed
# corpus, and prints its executions and coverage. What a fuzzer finds is
# saved under BUILD/fuzz-work/NAME/ (crash-*, timeout-*, leak-*); the corpus
# it grows there is kept for the next run.
#   tools/fuzz.sh BUILD SECONDS
set -eu
[ $# -eq 2 ] || { echo "usage: tools/fuzz.sh BUILD SECONDS" >&2; exit 2; }
build=$1
seconds=$2
case "$seconds" in '' | *[!0-9]*) echo "tools/fuzz.sh: SECONDS must be a whole number" >&2; exit 2 ;; esac

status=0

# run_fuzzer NAME DICTIONARY SEED_FILE...
run_fuzzer() {
    name=$1
    dictionary=$2
    shift 2
    program="$build/fuzz/$name"
    [ -x "$program" ] || { echo "tools/fuzz.sh: $program is missing (make fuzz builds it)" >&2; exit 2; }
    work="$build/fuzz-work/$name"
    mkdir -p "$work/corpus"
    cp "$@" "$work/corpus/"
    echo "fuzz: $name for ${seconds}s, seeds: $*"
    # -timeout: one input running this long counts as a hang. -max_len: room
    # for lines beyond the 4096-byte limit.
    if "$program" -max_total_time="$seconds" -timeout=10 -max_len=16384 -print_final_stats=1 \
        -dict="$dictionary" -artifact_prefix="$work/" "$work/corpus" >"$work/log" 2>&1; then
        result=passed
    else
        result=FAILED
        status=1
        tail -n 60 "$work/log" >&2
    fi
    awk -v name="$name" -v result="$result" '
        /^#[0-9]+.* cov: / { for (i = 1; i < NF; i++) if ($i == "cov:" || $i == "ft:" || $i == "corp:") got[$i] = $(i + 1) }
        /stat::number_of_executed_units/ { execs = $2 }
        /stat::average_exec_per_sec/ { rate = $2 }
        /stat::peak_rss_mb/ { rss = $2 }
        END { printf "fuzz: %s %s: %d executions (%d/s), coverage %s edges, %s features, corpus %s, peak %s MB\n",
            name, result, execs, rate, got["cov:"], got["ft:"], got["corp:"], rss }' "$work/log"
}

run_fuzzer script_fuzzer fuzz/script.dict tests/sim/golden/*.script fuzz/seeds/*.script
run_fuzzer recording_fuzzer fuzz/recording.dict tests/sim/golden/*.recording
run_fuzzer compact_fuzzer fuzz/compact.dict fuzz/seeds/*.compact
run_fuzzer link_fuzzer fuzz/link.dict fuzz/seeds/*.link

exit $status
