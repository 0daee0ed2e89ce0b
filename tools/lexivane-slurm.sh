#!/bin/bash
# SPDX-License-Identifier: MIT
# A Slurm job array over a file list: task N measures the N-th slice of the
# list on the cores Slurm gives it and writes its table to parts/N.tsv.
#
#   split the list:   split -d -a 5 -l 2000 files.txt slices/
#   log folder:       mkdir -p logs   (Slurm opens each task's log before it starts)
#   submit:           sbatch --array=0-$(( $(ls slices | wc -l) - 1 )) tools/lexivane-slurm.sh
#   merge when done:  tools/lexivane-merge.sh parts/*.tsv > table.tsv
#
#SBATCH --job-name=lexivane
#SBATCH --cpus-per-task=8
#SBATCH --mem-per-cpu=1G
#SBATCH --time=02:00:00
#SBATCH --output=logs/%A_%a.log
set -euo pipefail

slice="$(printf 'slices/%05d' "$SLURM_ARRAY_TASK_ID")"
mkdir -p parts logs
# A failed text gets a row of its own and the task goes on; the task then
# exits 1, which Slurm reports for that array element.
exec "${LEXIVANE_CLI:-lexivane-cli}" analyze -j "${SLURM_CPUS_PER_TASK:-1}" --keep-going \
    --lists-dir "lists/$SLURM_ARRAY_TASK_ID" --files-from "$slice" \
    -o "$(printf 'parts/%05d.tsv' "$SLURM_ARRAY_TASK_ID")"
