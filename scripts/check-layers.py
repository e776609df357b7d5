#!/usr/bin/env python3
"""Checks that the link graph is the architecture.

Reads the folder order of src/CMakeLists.txt (the layer order), the library
each folder builds and what it links, then checks that:
  - every library links only libraries of folders listed before its own;
  - every "#include" of a file under src/ names a header of its own library or
    of one it links (directly or through others), so no include reaches a
    library above it or one it does not link.
Prints the graph with --graph. Exits 1 on any violation.
Also prints, as information only, the functions over 100 lines that
scripts/long-functions.py finds (never a failure).
"""
import os
import re
import sys

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SRC = os.path.join(TOP, 'src')


def folder_order():
    text = open(os.path.join(SRC, 'CMakeLists.txt')).read()
    order = []
    for var in ('TV_SRC_DIRS', 'TV_GUI_DIRS'):
        m = re.search(r'set\(%s\s+(.*?)\)' % var, text, re.S)
        if not m:
            continue
        body = re.sub(r'#[^\n]*', '', m.group(1))
        order += body.split()
    return order


def strip_comments(text):
    return re.sub(r'#[^\n]*', '', text)


def library_of(folder):
    path = os.path.join(SRC, folder, 'CMakeLists.txt')
    if not os.path.exists(path):
        return None, []
    text = strip_comments(open(path).read())
    m = re.search(r'tv_library\(\s*(\w+)', text)
    if not m:
        return None, []
    name = m.group(1)
    links = []
    for lm in re.finditer(r'target_link_libraries\(\s*%s\s+(.*?)\)' % name, text, re.S):
        links += [w for w in lm.group(1).split() if w not in ('PUBLIC', 'PRIVATE', 'INTERFACE')]
    return name, links


def report_long_functions():
    """Lists the long functions for the reader; informational, whatever it finds."""
    sys.dont_write_bytecode = True  # keep the working tree clean
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    try:
        import importlib
        lf = importlib.import_module('long-functions')
        found = lf.long_functions(['src'], lf.DEFAULT_MIN)
    except Exception as e:  # the report is a hint; it never fails the check
        print('long functions: not listed (%s)' % e)
        return
    if found is None:
        print('long functions: not listed (Universal Ctags not found)')
        return
    print('long functions (information): %d over %d lines' % (len(found), lf.DEFAULT_MIN))
    for length, path, line, name in found:
        print('  %5d  %s:%d  %s' % (length, path, line, name))


def main():
    show_graph = '--graph' in sys.argv
    order = folder_order()
    libs = {}      # library -> (folder, index)
    links = {}     # library -> own libraries it links
    folder_lib = {}
    for i, folder in enumerate(order):
        name, deps = library_of(folder)
        if not name:
            continue
        libs[name] = (folder, i)
        folder_lib[folder] = name
        links[name] = deps
    errors = []
    for name, deps in links.items():
        for d in deps:
            if '::' in d:
                continue
            if d not in libs:
                if re.match(r'^(z|m|dl|rt|pthread)$', d):
                    continue
                errors.append('%s links %s, which is no library of the folder list' % (name, d))
                continue
            if libs[d][1] >= libs[name][1]:
                errors.append('%s (%s) links %s (%s), listed after it' % (name, libs[name][0], d, libs[d][0]))
        links[name] = [d for d in deps if d in libs]

    closure = {}

    def reach(name):
        if name in closure:
            return closure[name]
        out = set()
        for d in links.get(name, []):
            if d != name:
                out.add(d)
                out |= reach(d)
        closure[name] = out
        return out

    for name in libs:
        reach(name)

    # A header belongs to the library of the folder that holds it.
    def owner(include):
        d = os.path.dirname(include)
        return folder_lib.get(d)

    inc_re = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
    for name, (folder, _) in libs.items():
        base = os.path.join(SRC, folder)
        for f in sorted(os.listdir(base)):
            if not f.endswith(('.h', '.cpp', '.c')):
                continue
            text = open(os.path.join(base, f), errors='replace').read()
            for inc in inc_re.findall(text):
                if not os.path.exists(os.path.join(SRC, inc)):
                    continue
                lib = owner(inc)
                if lib is None or lib == name:
                    continue
                if lib not in closure[name]:
                    where = 'listed after it' if libs[lib][1] > libs[name][1] else 'not linked'
                    errors.append('%s/%s includes %s of %s (%s)' % (folder, f, inc, lib, where))

    if show_graph:
        for folder in order:
            name = folder_lib.get(folder)
            if name:
                print('%-28s -> %s' % (name, ' '.join(links[name]) or '-'))
    report_long_functions()
    for e in errors:
        print('layer violation: ' + e)
    if errors:
        return 1
    print('layers: %d libraries, links and includes follow the folder order' % len(libs))
    return 0


if __name__ == '__main__':
    sys.exit(main())
