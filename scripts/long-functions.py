#!/usr/bin/env python3
"""Lists the functions under src/ longer than a number of lines.

Uses Universal Ctags (JSON output with the line and end fields) on the C++
sources, so a function's length is its definition's first line to its closing
brace, both included. Prints one function a line, longest first:
    <lines>  <file>:<line>  <scope::name>
Usage: long-functions.py [--min N] [--quiet] [folder ...]   (default: 100, src)
Exits 0 whatever it finds; 2 when ctags cannot be run.
"""
import json
import os
import shutil
import subprocess
import sys

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_MIN = 100


def long_functions(folders, minimum):
    """Returns (lines, path, line, name) for every function over minimum lines, or None without ctags."""
    ctags = shutil.which('ctags')
    if not ctags:
        return None
    cmd = [ctags, '--output-format=json', '--fields=+ne', '--kinds-C++=f', '--languages=C++',
           '--langmap=C++:+.h', '-R', '-f', '-'] + folders
    try:
        out = subprocess.run(cmd, cwd=TOP, capture_output=True, text=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return None
    found = []
    for row in out.splitlines():
        try:
            tag = json.loads(row)
        except ValueError:
            continue
        if tag.get('_type') != 'tag' or tag.get('kind') != 'function':
            continue
        start, end = tag.get('line'), tag.get('end')
        if not start or not end:
            continue
        length = end - start + 1
        if length <= minimum:
            continue
        name = tag['name']
        if tag.get('scope'):
            name = tag['scope'] + '::' + name
        found.append((length, tag['path'], start, name))
    found.sort(key=lambda f: (-f[0], f[1], f[2]))
    return found


def main(argv):
    minimum = DEFAULT_MIN
    quiet = False
    folders = []
    args = iter(argv)
    for a in args:
        if a == '--min':
            minimum = int(next(args))
        elif a.startswith('--min='):
            minimum = int(a.split('=', 1)[1])
        elif a == '--quiet':
            quiet = True
        else:
            folders.append(a)
    found = long_functions(folders or ['src'], minimum)
    if found is None:
        print('long functions: ctags (Universal Ctags) not found', file=sys.stderr)
        return 2
    for length, path, line, name in found:
        print('%5d  %s:%d  %s' % (length, path, line, name))
    if not quiet:
        print('long functions: %d over %d lines' % (len(found), minimum))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
