#!/bin/sh
# Whole-analysis snapshots of a build of the engine library, for showing that
# a change of structure leaves every file, console line and returned number
# as it was.
#
#   compare_analyses.sh run  <build folder> <snapshot folder>
#       builds analysis_snapshot.cpp against <build folder>/engine/libKORVA_DLL.so
#       and runs every case in <snapshot folder>/case_<k>: results files,
#       console text, exit status, run log (time stamps blanked), arrays.
#   compare_analyses.sh diff <snapshot folder> <snapshot folder>
#       compares two snapshots byte for byte; status 0 when identical.
#
# Both builds must use the same build type (Release for the figures of a
# change); the snapshot driver is built from this folder's copy each time.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
source_root=$(cd "$here/../.." && pwd)

# Dates and clock times (with fractions of seconds) become '#'.
stamps='s/[0-9]{1,4}[-./][0-9]{1,2}[-./][0-9]{1,4}/#/g; s/[0-9]{1,2}:[0-9]{2}(:[0-9]{2})?([.,][0-9]+)?/#/g'

case "${1:-}" in
run)
  build=$(cd "$2" && pwd)
  mkdir -p "$3"
  out=$(cd "$3" && pwd)
  driver="$out/analysis_snapshot"
  c++ -std=c++20 -O1 -I "$source_root/include" "$here/analysis_snapshot.cpp" \
    -L "$build/engine" -lKORVA_DLL -Wl,-rpath,"$build/engine" -o "$driver"
  count=$("$driver" 0)
  k=1
  while [ "$k" -le "$count" ]; do
    dir="$out/case_$k"
    rm -rf "$dir"
    mkdir -p "$dir/out" "$dir/bin"
    status=0
    (cd "$dir" && KORVA_V_2_0_0="$dir" "$driver" "$k" >console.txt 2>stderr.txt) || status=$?
    echo "$status" >"$dir/status.txt"
    # The run log's stamps carry the date and time of the run.
    for log in $(find "$dir" -name 'KORVA_log.txt'); do
      sed -E "$stamps" "$log" >"$log.stripped"
      rm "$log"
    done
    # The overview echoes the run's date and time as well.
    for f in "$dir"/out/*; do
      [ -f "$f" ] || continue
      sed -E "$stamps" "$f" >"$f.tmp" && mv "$f.tmp" "$f"
    done
    # Messages naming a file of the installation folder carry the snapshot's
    # own path; it becomes '<case>' so that two snapshots compare.
    for f in "$dir"/console.txt "$dir"/stderr.txt "$dir"/*.stripped; do
      [ -f "$f" ] || continue
      sed "s|$dir|<case>|g" "$f" >"$f.tmp" && mv "$f.tmp" "$f"
    done
    echo "case $k: status $status, $(ls "$dir/out" | wc -l) results files"
    k=$((k + 1))
  done
  rm -f "$driver"
  ;;
diff)
  if diff -r "$2" "$3" >/dev/null; then
    echo "identical: $(find "$2" -type f | wc -l) files"
  else
    diff -rq "$2" "$3"
    exit 1
  fi
  ;;
*)
  echo "usage: $0 run <build folder> <snapshot folder> | diff <snapshot> <snapshot>" >&2
  exit 2
  ;;
esac
