#!/usr/bin/env bash
# Makes the Debian package of a built tree (CPack) and checks it: its files are
# those of `cmake --install` (the manual page gzipped aside), lintian reports no
# error, and on a bare system (only the essential packages and what they need)
# it would pull in no development package, compiler, build tool or test peer.
# Usage: check-package.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Made in the temp folder: the build folder keeps only what its build and tests write.
deb=$work/cpack/talvenor-viewer_4.4.1-1_amd64.deb
failures=0
fail() { echo "check-package: FAILED: $*" >&2; failures=$((failures + 1)); }

(cd "$build" && cpack -G DEB -B "$work/cpack") >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; exit 1; }
[ -f "$deb" ] || { cat "$work/cpack.log"; fail "no $deb"; exit 1; }
echo "check-package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
dpkg-deb -f "$deb" Depends Recommends

# The same files as an install with prefix /usr; the package gzips the manual page.
DESTDIR="$work/install" cmake --install "$build" --prefix /usr >/dev/null
dpkg-deb -x "$deb" "$work/package"
list() { (cd "$1" && find . ! -type d | sed 's/\.1\.gz$/.1/' | sort); }
if ! diff <(list "$work/install") <(list "$work/package") >"$work/files.diff"; then
  cat "$work/files.diff"
  fail "the package's files differ from the install's"
fi
[ -f "$work/package/usr/share/man/man1/talvenor-viewer.1.gz" ] || fail "no gzipped manual page"

# Errors fail; the warnings left are named in the README.
lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v '^running with root privileges' | tee "$work/lintian.log" || true
grep -q '^E: ' "$work/lintian.log" && fail "lintian errors"

# A bare system: the essential packages with everything they depend on, taken from this machine's status file.
python3 - /var/lib/dpkg/status "$work/status" <<'PY'
import re, sys
stanzas = open(sys.argv[1], encoding='utf-8').read().split('\n\n')
packages, provides = {}, {}
for s in stanzas:
    m = re.search(r'^Package: (\S+)', s, re.M)
    if not m or not re.search(r'^Status: install ok installed', s, re.M):
        continue
    packages[m.group(1)] = s
    p = re.search(r'^Provides: (.*)', s, re.M)
    for name in (p.group(1).split(',') if p else []):
        provides.setdefault(name.split('(')[0].strip(), m.group(1))
def needs(s):
    out = []
    for field in ('Pre-Depends', 'Depends'):
        m = re.search(r'^%s: (.*)' % field, s, re.M)
        for dep in (m.group(1).split(',') if m else []):
            for alt in dep.split('|'):
                name = alt.split('(')[0].strip().split(':')[0]
                name = name if name in packages else provides.get(name)
                if name:
                    out.append(name)
                    break
    return out
todo = [n for n, s in packages.items() if re.search(r'^Essential: yes', s, re.M)]
keep = set()
while todo:
    n = todo.pop()
    if n not in keep:
        keep.add(n)
        todo.extend(needs(packages[n]))
with open(sys.argv[2], 'w', encoding='utf-8') as f:
    f.write('\n\n'.join(packages[n].strip() for n in sorted(keep)) + '\n\n')
print('check-package: a bare system of %d packages' % len(keep))
PY
if ! apt-get install --simulate --no-install-recommends "$deb" -o Dir::State::status="$work/status" \
  -o Debug::NoLocking=1 >"$work/simulate.log" 2>&1; then
  cat "$work/simulate.log"
  fail "apt-get cannot install the package on a bare system"
fi
grep '^Inst ' "$work/simulate.log" | awk '{print $2}' | sort >"$work/pulled"
echo "check-package: a bare system would install $(wc -l <"$work/pulled") packages"
if grep -E -e '-dev$' -e '^(gcc|g\+\+|cpp|clang|llvm|cmake|ninja-build|make|build-essential)' \
  -e '^(mariadb-server|gstreamer|xvfb|tesseract|ffmpeg$|nginx|socat|xdotool|openbox)' "$work/pulled"; then
  fail "a bare system would pull in the packages above"
fi
[ "$failures" = 0 ]
