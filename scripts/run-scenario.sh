#!/usr/bin/env bash
# Runs one scenario: kelvo-script fed NAME.script in a fresh folder that holds
# the files of NAME.files/ (if any), its output compared with NAME.expected.
# The first line of the script may hold options: "#! --adapter vga". A
# non-zero exit status is appended to the output as "exit status N".
set -euo pipefail
tool="$1"; script="$2"; workroot="$3"
name="$(basename "$script" .script)"
dir="$(dirname "$script")"
work="$workroot/$name"
rm -rf "$work"; mkdir -p "$work"
if [ -d "$dir/$name.files" ]; then cp -r "$dir/$name.files/." "$work/"; fi
options=""
first="$(head -n 1 "$script")"
case "$first" in "#!"*) options="${first#\#!}";; esac
# A non-zero exit status is part of the output (start-up errors, crashes).
status=0
# shellcheck disable=SC2086
(cd "$work" && "$tool" $options < "$script" > "$work/actual.out") || status=$?
if [ "$status" -ne 0 ]; then echo "exit status $status" >> "$work/actual.out"; fi
if ! diff -u "$dir/$name.expected" "$work/actual.out"; then
  echo "scenario $name: output differs from $name.expected" >&2
  exit 1
fi
