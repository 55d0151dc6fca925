#!/usr/bin/env bash
# The skip rule of scripts/test.sh (skip_report), over crafted ctest logs
# (scripts/skip_report_fixtures): only the tests that need root (the <folder>_as_root entries) may
# skip, and only when the tests run without root; any other skip, a skip as root, and an entry
# ctest counted as skipped without its program naming a test fail the run; a test checked in
# part only is listed apart and is no skip; several logs are read together, and a missing one is
# passed over. Each case: the logs, the user, whether the run may go on, and the report's last
# line. Exits 1 on the first case that does not hold. (CTest entry: skip_rule.)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=test.sh
source "$here/test.sh"
fixtures=$here/skip_report_fixtures

# logs (comma-separated) | as root | exit | the report's last line
cases=(
  "none_skipped.log|0|0|Skipped: 0 tests."
  "none_skipped.log|1|0|Skipped: 0 tests."
  "root_only_skipped.log|0|0|Skipped: 5 tests (5 needing root, run without root)."
  "root_only_skipped.log|1|1|Skipped: 5 tests; 5 of them may not skip here (only the tests that need root, and only without root): the run fails."
  "other_test_skipped.log|0|1|Skipped: 1 test; 1 of them may not skip here (only the tests that need root, and only without root): the run fails."
  "entry_skipped_unnamed.log|0|1|Skipped: 1 test; 1 of them may not skip here (only the tests that need root, and only without root): the run fails."
  "checked_in_part.log|0|0|Skipped: 0 tests; 1 checked in part only."
  "root_only_skipped.log,sanitizer_run_skipped.log|0|1|Skipped: 6 tests (5 needing root, run without root); 1 of them may not skip here (only the tests that need root, and only without root): the run fails."
  "root_only_skipped.log,no_such.log|0|0|Skipped: 5 tests (5 needing root, run without root)."
)

failed=0
for c in "${cases[@]}"; do
  IFS='|' read -r names as_root want_exit want_last <<<"$c"
  logs=()
  IFS=',' read -ra parts <<<"$names"
  for n in "${parts[@]}"; do logs+=("$fixtures/$n"); done
  report=$(SKIP_REPORT_AS_ROOT=$as_root skip_report "${logs[@]}")
  got_exit=$?
  got_last=$(printf '%s\n' "$report" | tail -n 1)
  if [ "$got_exit" != "$want_exit" ] || [ "$got_last" != "$want_last" ]; then
    echo "FAILED: $names, as root $as_root: exit $got_exit (wanted $want_exit), last line:"
    echo "  $got_last"
    echo "wanted:"
    echo "  $want_last"
    echo "report:"
    printf '%s\n' "$report" | sed 's/^/  | /'
    failed=1
  fi
done
# A skip that may not happen is named, with its entry and reason, where the report lists them.
report=$(SKIP_REPORT_AS_ROOT=0 skip_report "$fixtures/other_test_skipped.log")
want='  cfg_pages: PagesGolden.ShowAndCollectAsRecorded/Runs_0: written tab_binding_rf.txt   <- may not skip here'
if ! printf '%s\n' "$report" | grep -qxF -- "$want"; then
  echo "FAILED: the wrong skip is not named as: $want"
  printf '%s\n' "$report" | sed 's/^/  | /'
  failed=1
fi
[ "$failed" = 0 ] && echo "The skip rule holds in ${#cases[@]} cases."
exit "$failed"
