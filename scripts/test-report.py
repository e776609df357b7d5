#!/usr/bin/env python3
"""What a make test run says at its end, from the case reports the test shards
wrote (BUILD/Testing/gtest/*.json) and ctest's own logs.

  test-report.py slowest BUILD    the ten slowest test cases
  test-report.py failures BUILD   the failed cases with the start of their
                                  messages, and the failed shards that wrote no
                                  report (a crash, a sanitizer's stop, the
                                  time-out) or failed once their cases had
                                  passed (a leak report, a crash at the exit),
                                  with the top of a sanitizer's report and
                                  the end of their output
  test-report.py tracer-only BUILD
                                  exits 0 when every failed shard passed its
                                  cases and failed only as LeakSanitizer's own
                                  tracer crashed at its exit (no leak check
                                  ran), 1 otherwise
  test-report.py skipped BUILD    the skipped cases with their reasons, and the
                                  checks that cases left out for want of a tool
                                  (the properties skip_reason and
                                  dropped_checks, tests/support/CaseReport.h)
"""
import glob
import json
import os
import re
import sys
import textwrap


def cases(build):
    """(suite name, case) for every case of every report the shards wrote."""
    for path in sorted(glob.glob(build + '/Testing/gtest/*.json')):
        try:
            with open(path) as f:
                report = json.load(f)
        except (OSError, ValueError):
            continue
        for suite in report.get('testsuites', []):
            for case in suite.get('testsuite', []):
                yield suite['name'], case


def slowest(build):
    print('slowest test cases:')
    timed = [(float(case.get('time', '0s').rstrip('s')), suite + '.' + case['name']) for suite, case in cases(build)]
    for secs, name in sorted(timed, reverse=True)[:10]:
        print('   %8.2f s  %s' % (secs, name))


def failed_shards(build):
    names = []
    try:
        with open(os.path.join(build, 'Testing/Temporary/LastTestsFailed.log')) as f:
            for line in f:
                name = line.strip().split(':', 1)[-1]
                if name:
                    names.append(name)
    except OSError:
        pass
    return names


def shard_output(output, shard):
    """The lines ctest logged for one test, or None."""
    start = output.find('Test: %s\n' % shard)
    if start < 0:
        return None
    end = output.find('"%s" end time' % shard, start)
    return output[start:end if end > 0 else None].splitlines()


def shard_has_failed_case(path):
    try:
        with open(path) as f:
            report = json.load(f)
    except (OSError, ValueError):
        return False
    return any(case.get('failures') for suite in report.get('testsuites', []) for case in suite.get('testsuite', []))


def failures(build):
    shards = failed_shards(build)
    if not shards:
        return
    print('failed test cases:')
    for suite, case in cases(build):
        for failure in case.get('failures', []):
            print('  %s.%s' % (suite, case['name']))
            for text in failure.get('failure', '').splitlines()[:6]:
                print('      ' + text[:200])
    try:
        with open(os.path.join(build, 'Testing/Temporary/LastTest.log'), errors='replace') as f:
            output = f.read()
    except OSError:
        output = ''
    for shard in shards:
        m = re.fullmatch(r'(.+)/(\d+)', shard)
        report_path = '%s/Testing/gtest/%s-%s.json' % (build, m.group(1), m.group(2)) if m else ''
        if report_path and os.path.exists(report_path):
            if shard_has_failed_case(report_path):
                continue
            # Every case passed, yet the program failed: a leak report or a
            # crash at its exit, after the report was written.
            print('  %s failed after its cases passed; the end of its output:' % shard)
        else:
            print('  %s wrote no report; the end of its output:' % shard)
        text = shard_output(output, shard)
        if text is None:
            continue
        # A sanitizer's report says what went wrong at its top: its first lines
        # and the first frames of its stack, then the end of the output.
        report = [i for i, line in enumerate(text) if re.search(r'ERROR: \w+Sanitizer|runtime error:', line)]
        if report:
            for line in text[report[0]:report[0] + 12]:
                print('      ' + line[:200])
            print('      ...')
        for line in text[-15:]:
            print('      ' + line[:200])


# LeakSanitizer's stop-the-world tracer sometimes crashes as a program exits (a sanitizer runtime's fault, seen
# with the GL drivers' threads): the leak check did not run at all.
TRACER_CRASH = ('Tracer caught signal', 'LeakSanitizer has encountered a fatal error')


def tracer_only(build):
    shards = failed_shards(build)
    try:
        with open(os.path.join(build, 'Testing/Temporary/LastTest.log'), errors='replace') as f:
            output = f.read()
    except OSError:
        sys.exit(1)
    for shard in shards:
        m = re.fullmatch(r'(.+)/(\d+)', shard)
        report_path = '%s/Testing/gtest/%s-%s.json' % (build, m.group(1), m.group(2)) if m else ''
        if not report_path or not os.path.exists(report_path) or shard_has_failed_case(report_path):
            sys.exit(1)
        text = '\n'.join(shard_output(output, shard) or [])
        if not all(mark in text for mark in TRACER_CRASH) or re.search(r'ERROR: \w+Sanitizer|runtime error:', text):
            sys.exit(1)
    sys.exit(0 if shards else 1)


def skipped(build):
    skips, dropped = [], []
    for suite, case in cases(build):
        name = suite + '.' + case['name']
        if case.get('result') == 'SKIPPED':
            skips.append((name, case.get('skip_reason', '(no reason recorded)')))
        if case.get('dropped_checks'):
            dropped.append((name, case['dropped_checks']))
    for title, rows in (('skipped test cases:', skips), ('checks left out:', dropped)):
        if not rows:
            continue
        print(title)
        for name, text in sorted(rows):
            print('  ' + name)
            lines = [part for line in text.splitlines() for part in textwrap.wrap(line, 110) or ['']]
            for line in lines[:8]:
                print('      ' + line)


if __name__ == '__main__':
    commands = {'slowest': slowest, 'failures': failures, 'skipped': skipped, 'tracer-only': tracer_only}
    if len(sys.argv) != 3 or sys.argv[1] not in commands:
        sys.exit(__doc__)
    commands[sys.argv[1]](sys.argv[2])
