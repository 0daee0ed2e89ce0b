#!/bin/bash
# SPDX-License-Identifier: MIT
# Runs the Slurm recipe tools/lexivane-slurm.sh for real on a one-node cluster
# of its own: munged, slurmctld and slurmd started from a temporary folder with
# a minimal slurm.conf (their own key, socket, ports, state and logs; nothing
# of the system's configuration or services is read, changed or left
# running). It submits the recipe as a job array over a corpus split in
# slices, merges the parts with tools/lexivane-merge.sh, compares the result
# with one run over the whole list, then times an array of one-text slices
# for the overhead per job, and tears everything down.
#
#   tools/check-slurm.sh LEXIVANE-CLI [CORPUS-DIR] [PATHS-PER-SLICE]
#
# Without CORPUS-DIR it measures 1,200 generated texts; PATHS-PER-SLICE is
# 100 by default. Each array task gets one core (the recipe asks for eight,
# more than this node has). Prints texts per second of the array and of the
# single run on this node, and the overhead per job. Exit status 1 when the
# merged table differs or a step fails.
set -euo pipefail

[ $# -ge 1 ] || { echo "usage: $0 LEXIVANE-CLI [CORPUS-DIR] [PATHS-PER-SLICE]" >&2; exit 2; }
cli="$(realpath "$1")"
corpus="${2:-}"
[ -z "$corpus" ] || corpus="$(realpath "$corpus")"
per_slice="${3:-100}"
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
[ -x "$cli" ] || { echo "FAIL: $cli is not a program" >&2; exit 1; }
for program in munged slurmctld slurmd sbatch squeue scontrol scancel sinfo; do
    command -v "$program" >/dev/null || PATH="$PATH:/usr/sbin" command -v "$program" >/dev/null ||
        { echo "FAIL: $program is missing (Debian slurm-wlm and munge, tools/apt-packages.txt)" >&2; exit 1; }
done
export PATH="$PATH:/usr/sbin"

work="$(mktemp -d /tmp/lexivane-slurm.XXXXXX)"
chmod 755 "$work"
pids=()
stop_cluster() {
    # Jobs first, so that no job step outlives its daemon; then the daemons,
    # each by the process id it was started with.
    if [ -f "$work/slurm.conf" ]; then
        scancel --full --user "$(id -un)" >/dev/null 2>&1 || true
        for _ in $(seq 1 50); do
            [ -z "$(squeue -h 2>/dev/null)" ] && break
            sleep 0.2
        done
    fi
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap stop_cluster EXIT
fail() {
    echo "FAIL: $*" >&2
    for log in "$work"/log/*; do
        [ -s "$log" ] && { echo "--- $log (last lines)" >&2; tail -n 15 "$log" >&2; }
    done
    exit 1
}

# The folders and the key; munged and the daemons refuse files that others
# can write.
mkdir -p "$work/munge" "$work/socket" "$work/log" "$work/ctld" "$work/spool" "$work/run"
chmod 700 "$work/munge"
chmod 755 "$work/socket"
dd if=/dev/urandom of="$work/munge/munge.key" bs=1024 count=1 status=none
chmod 600 "$work/munge/munge.key"
socket="$work/socket/munge.socket"
munged --foreground --socket="$socket" --key-file="$work/munge/munge.key" \
    --pid-file="$work/run/munged.pid" --log-file="$work/log/munged.log" \
    --seed-file="$work/munge/munged.seed" >"$work/log/munged.out" 2>&1 &
pids+=($!)
for _ in $(seq 1 50); do
    [ -S "$socket" ] && break
    sleep 0.1
done
munge --socket="$socket" --no-input | unmunge --socket="$socket" >/dev/null || fail "munged does not answer"

# Two free ports, and the node as slurmd sees it (its cores and memory).
read -r ctld_port slurmd_port < <(/usr/bin/python3 -c '
import socket
s = [socket.socket() for _ in range(2)]
for x in s: x.bind(("127.0.0.1", 0))
print(*(x.getsockname()[1] for x in s))')
cpus="$(nproc)"
memory_mb="$(awk '/^MemTotal:/ { print int($2 / 1024 * 0.9) }' /proc/meminfo)"
user="$(id -un)"
host="$(hostname -s)"
cat >"$work/slurm.conf" <<EOF
ClusterName=lexivane-check
SlurmctldHost=$host(127.0.0.1)
SlurmUser=$user
SlurmdUser=$user
SlurmctldPort=$ctld_port
SlurmdPort=$slurmd_port
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$socket
StateSaveLocation=$work/ctld
SlurmdSpoolDir=$work/spool
SlurmctldPidFile=$work/run/slurmctld.pid
SlurmdPidFile=$work/run/slurmd.pid
SlurmctldLogFile=$work/log/slurmctld.log
SlurmdLogFile=$work/log/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
JobCompType=jobcomp/none
SchedulerType=sched/backfill
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
MpiDefault=none
SwitchType=switch/none
ReturnToService=2
MinJobAge=600
NodeName=lexinode NodeHostname=$host NodeAddr=127.0.0.1 CPUs=$cpus RealMemory=$memory_mb State=UNKNOWN
PartitionName=check Nodes=lexinode Default=YES MaxTime=INFINITE State=UP
EOF
export SLURM_CONF="$work/slurm.conf"
slurmctld -D -c -i -f "$SLURM_CONF" >"$work/log/slurmctld.out" 2>&1 &
pids+=($!)
slurmd -D -f "$SLURM_CONF" -N lexinode >"$work/log/slurmd.out" 2>&1 &
pids+=($!)
for _ in $(seq 1 150); do
    state="$(sinfo -h -n lexinode -o %T 2>/dev/null || true)"
    [ "$state" = idle ] && break
    sleep 0.2
done
[ "$state" = idle ] || fail "the node did not come up (state '${state:-none}')"

now() { date +%s.%N; }
# Submits the recipe as an array over the slices in the current folder and
# waits for it; prints the seconds from submission to the end of the last task.
run_array() {
    local count start job
    count="$(find slices -type f | wc -l)"
    start="$(now)"
    job="$(sbatch --parsable --array="0-$((count - 1))" --cpus-per-task=1 --mem-per-cpu=256M --time=30 \
        "$source_dir/tools/lexivane-slurm.sh")" || fail "sbatch refused the recipe"
    for _ in $(seq 1 6000); do
        [ -z "$(squeue -h -j "$job" 2>/dev/null)" ] && break
        sleep 0.1
    done
    [ -z "$(squeue -h -j "$job")" ] || fail "job $job did not end in 10 minutes"
    echo "$(now) - $start" | bc
    # Every task must have ended well (a failed text gives exit code 1).
    local states
    states="$(scontrol -o show job "$job" | grep -o 'JobState=[A-Z_]*' | sort | uniq -c)"
    echo "$states" | grep -qv 'JobState=COMPLETED' && fail "not every task completed: $states"
    return 0
}

export LEXIVANE_CLI="$cli"
mkdir -p "$work/run-main/texts"
cd "$work/run-main"
if [ -z "$corpus" ]; then
    # Texts of a few hundred words, names repeating across folders so that
    # the merge has to keep the list order of equal names.
    mkdir -p texts/0 texts/1 texts/2
    awk 'BEGIN {
        for (i = 1; i <= 1200; i++) {
            name = "texts/" (i % 3) "/T" (i % 400) ".txt"
            for (j = 1; j <= 12; j++)
                printf "Sentence %d of text %d tells how the keeper climbed the stairs. " \
                       "The light was seen by %d ships, and the sea was calm again!\n", j, i, (i * j) % 17 >name
            close(name)
        }
    }'
    find texts -type f -name '*.txt' | sort >files.txt
    sed -i "s|^|$PWD/|" files.txt
else
    find "$corpus" -type f \( -name '*.txt*' -o -name '*.doc*' \) | sort >files.txt
fi
texts="$(wc -l <files.txt)"
[ "$texts" -gt 0 ] || fail "no texts in ${corpus:-the generated corpus}"
mkdir -p slices logs
split -d -a 5 -l "$per_slice" files.txt slices/
slices="$(find slices -type f | wc -l)"

array_seconds="$(run_array)"
"$source_dir/tools/lexivane-merge.sh" parts/*.tsv >merged.tsv
start="$(now)"
"$cli" analyze -j "$cpus" --keep-going --lists-dir lists --files-from files.txt >single.tsv 2>cli.err
single_seconds="$(echo "$(now) - $start" | bc)"
rows="$(($(wc -l <single.tsv) - 1))"
[ "$rows" -eq "$texts" ] || fail "the single run wrote $rows rows for $texts texts"
if ! cmp -s single.tsv merged.tsv; then
    diff single.tsv merged.tsv | head -20 >&2
    fail "the merged table of the job array differs from the single run's"
fi
echo "PASS: the job array over $slices slices of $texts texts merges to the single run's table ($rows rows)"

# The overhead per job: an array of one-text slices, beside the same text
# measured directly.
mkdir -p "$work/run-overhead"
cd "$work/run-overhead"
jobs=40
head -n 1 "$work/run-main/files.txt" >one.txt
mkdir -p slices logs
for i in $(seq 0 $((jobs - 1))); do
    cp one.txt "$(printf 'slices/%05d' "$i")"
done
overhead_array="$(run_array)"
start="$(now)"
for i in $(seq 1 10); do
    "$cli" analyze -j 1 --lists-dir lists --files-from one.txt >/dev/null 2>>cli.err
done
one_text="$(echo "($(now) - $start) / 10" | bc -l)"

awk -v texts="$texts" -v slices="$slices" -v cpus="$cpus" -v array="$array_seconds" \
    -v single="$single_seconds" -v jobs="$jobs" -v overhead="$overhead_array" -v one="$one_text" 'BEGIN {
    printf "node: %d cores; %d texts in %d slices, one core per task\n", cpus, texts, slices
    printf "job array:  %.2f s from submission to the last task, %.0f texts/s on the node\n", array, texts / array
    printf "single run: %.2f s with -j %d, %.0f texts/s\n", single, cpus, texts / single
    printf "overhead per job: %.3f s (%d one-text jobs in %.2f s on %d cores; one text alone takes %.3f s)\n",
           overhead * cpus / jobs - one, jobs, overhead, cpus, one
}'
