#!/usr/bin/env python3
"""Fails when a test, a benchmark, a peer or a script takes a resource that another program on the machine may hold.

Tests run beside other runs of the suite and beside viewers that people have open, so nothing they start may take a
fixed listening port (a peer or server on a port of its own choosing: port 0, or a free port the test picked), a fixed
X display number (Xvfb with -displayfd, or a free number tried until one serves), or a fixed name in the machine's
temporary folder (every file under the test's own temporary folder, or a mkstemp/mkdtemp template). The few places
that do on purpose are listed in ALLOWED below with their reason.

Usage: check-test-resources.py [--root TREE] [folder ...]   (default: tests bench scripts of this source tree; with
--root, of another tree, whose unused allowances are not reported)
"""

import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
FOLDERS = ["tests", "bench", "scripts"]
SUFFIXES = (".cpp", ".h", ".hpp", ".py", ".sh", ".cmake", ".txt", ".pa", ".conf")
# Fuzz corpora and made media are data, not code.
SKIPPED_PARTS = ("/corpus", "/fixtures/", "/old-databases/")
# This check and its own test, whose tables hold what it catches.
SELF = {os.path.relpath(os.path.abspath(__file__), ROOT), "tests/scripts/test_resources_test.sh"}

# (kind, pattern): a line that matches takes a fixed resource.
RULES = [
    # A Qt server or socket made to listen on, or bound to, a literal port other than 0.
    ("fixed listening port", re.compile(r"\.listen\([^;]*,\s*(?:quint16\()?\s*[1-9][0-9]*\s*\)?\s*\)")),
    ("fixed listening port", re.compile(r"\.bind\(\s*QHostAddress[^,;]*,\s*(?:quint16\()?\s*[1-9][0-9]*\b")),
    # A POSIX socket address with a literal port.
    ("fixed listening port", re.compile(r"\bhtons\(\s*[1-9][0-9]*\s*\)")),
    # Python servers on a literal port.
    ("fixed listening port", re.compile(r"""\.bind\(\(\s*['"][^'"]*['"]\s*,\s*[1-9][0-9]*\s*\)\)""")),
    ("fixed listening port", re.compile(r"""(?:Server|server_address)\s*\(?\(\s*['"][^'"]*['"]\s*,\s*[1-9][0-9]*\s*\)""")),
    # Peers and servers started with a literal port on their command line.
    ("fixed listening port", re.compile(r"""(?:--port|--listen-port|--rtsp-port|--http-port)[ =]+['"]?[1-9][0-9]*\b""")),
    ("fixed listening port", re.compile(r"""["']--port["']\s*,\s*["'][1-9][0-9]*["']""")),
    ("fixed listening port", re.compile(r"""["']-p["']\s*,\s*["'][1-9][0-9]*["']""")),
    ("fixed listening port", re.compile(r"-listen\s+1\s+\S*://[^/:\s]+:[1-9][0-9]*")),
    # A peer's own default port (or port range) other than 0, and ports made from a base and the process id, which
    # another run's process id meets.
    ("fixed listening port", re.compile(r"""add_argument\(\s*["']--(?:port|passive|ports)["'][^)]*default=["']?[1-9]""")),
    ("fixed listening port", re.compile(r"""\b[1-9][0-9]{2,4}\s*\+\s*(?:int\(|static_cast<int>\()?\s*(?:::)?getpid\(""")),
    # X displays by number.
    ("fixed X display", re.compile(r"""DISPLAY\s*=\s*['"]?:[0-9]""")),
    ("fixed X display", re.compile(r"""["']DISPLAY["']\)?\s*,\s*(?:QStringLiteral\(|QString\(|std::string\()?["']:[0-9]""")),
    ("fixed X display", re.compile(r"""\b(?:Xvfb|Xephyr|Xvnc|Xorg|xvfb-run\s+-n)\s*["',]*\s*["']?:?[0-9]+\b""")),
    ("fixed X display", re.compile(r"""(?<!\\)["']:[0-9]{1,3}(?:\.[0-9])?["']""")),
    ("fixed X display", re.compile(r"""--display[ =]+["']?:[0-9]""")),
    # Names of their own in the machine's temporary folder (a mkstemp/mkdtemp template is unique: it is left alone).
    ("fixed temporary name", re.compile(r"""(?<![A-Za-z0-9_.])/tmp/(?![^\s'"]*XXXXXX)[A-Za-z0-9_.-]""")),
    ("fixed temporary name", re.compile(r"""tempPath\(\)\s*\+\s*(?:QStringLiteral\(|QLatin1String\(|QString\(|u)?["']""")),
    ("fixed temporary name", re.compile(r"""QDir::temp\(\)\.(?:filePath|absoluteFilePath|mkdir|mkpath)\(\s*(?:QStringLiteral\()?["'](?![^'"]*XXXXXX)""")),
    ("fixed temporary name", re.compile(r"""temp_directory_path\(\)\s*/\s*(?:std::string\()?["']""")),
    ("fixed temporary name", re.compile(r"""gettempdir\(\)\s*,\s*(?:f)?["']""")),
    ("fixed temporary name", re.compile(r"""\$\{?TMPDIR(?::-/tmp)?\}?/(?![^\s'"]*XXXXXX)[A-Za-z0-9_.-]""")),
]

# (file, what the line holds, reason): the places that take such a resource on purpose.
ALLOWED = [
    # The default port, the default runtime folder and the X server's own socket folder are the program's and the
    # system's names, not the test's: the cases that use them make network and /tmp namespaces of their own.
    ("tests/install/InstallTest.cpp", "/tmp/talvenor-runtime-",
     "the program's default runtime folder, seen only inside the case's own /tmp namespace"),
    ("tests/devices/io/analysis/FoxstreamServerTest.cpp", '"--port", "80"',
     "the device's default HTTP port, served inside the case's own network namespace"),
    ("tests/toolkit/system/GlobalMutexTest.cpp", "/tmp/talvenor-runtime-",
     "the lock's own fallback folder, which the test checks by name"),
    ("tests/support/Peer.cpp", "/tmp/.X11-unix/X",
     "the X server's socket of a display the test started, looked up to tell that it serves"),
    # Values the tests store and read back, or hand to a faked worker: nothing is made or read there.
    ("tests/records/RecordingExportTest.cpp", "/tmp/x.dat", "a stored download path, never written"),
    ("tests/config/DocumentSecurityTest.cpp", "=/tmp/", "values of an imported document that must be refused"),
    ("tests/config/WriterTest.cpp", "/tmp/x.avi", "a stored download path, written into a document only"),
    ("tests/services/workers/SearchWorkersTest.cpp", "/tmp/", "file streams whose analysis the test fakes"),
    ("tests/gui/config/DevicesFormTest.cpp", "file:///tmp/a.mp4", "a URL the form's check refuses, never opened"),
    ("tests/gui/stream/SnapshotAndPtzDialogsTest.cpp", "/tmp/x", "a folder the dialog shows, never written"),
    ("tests/media/modules/VideoAnalyserFamilyTest.cpp", "/tmp/reports/analysis", "a stored report folder, never written"),
    ("tests/media/filters/BoxDrawingTest.cpp", "/tmp/logo.png", "a logo the filter leaves out on a small output"),
    ("tests/media/filters/VideoFilterTest.cpp", "/tmp/logo.png", "a logo the filter leaves out on a small output"),
    ("tests/support/gui/ModalBoxFixtureTest.cpp", "/tmp/picked.txt", "the answer a faked file box gives"),
    ("tests/support/FileDownloaderTest.cpp", "/tmp/a\\tb.avi", "a peer's file name reduced to a base name"),
    ("tests/devices/model/DeviceCoreTest.cpp", "/tmp/cache", "a stored cache folder, copied with the device"),
    ("tests/devices/server/client/ModelControllerModelTest.cpp", "/tmp/vid", "a file stream's name, never opened"),
]


def files(root, folders):
    for folder in folders:
        top = os.path.join(root, folder)
        for base, dirs, names in os.walk(top):
            dirs.sort()
            for name in sorted(names):
                full = os.path.join(base, name)
                relative = os.path.relpath(full, root)
                if relative in SELF or any(part in "/" + relative for part in SKIPPED_PARTS):
                    continue
                if name == "CMakeLists.txt" or name.endswith(SUFFIXES):
                    yield relative


def allowed(relative, line):
    for path, holds, _reason in ALLOWED:
        if path == relative and holds in line:
            return True
    return False


def main():
    arguments = sys.argv[1:]
    root = ROOT
    if arguments[:1] == ["--root"] and len(arguments) > 1:
        root = os.path.abspath(arguments[1])
        arguments = arguments[2:]
    folders = arguments or FOLDERS
    findings = []
    used = set()
    for relative in files(root, folders):
        try:
            with open(os.path.join(root, relative), encoding="utf-8") as f:
                lines = f.read().split("\n")
        except UnicodeDecodeError:
            continue
        for number, line in enumerate(lines, 1):
            # Comments run nothing.
            if line.lstrip().startswith(("//", "#", "/*", "* ")):
                continue
            for kind, pattern in RULES:
                if not pattern.search(line):
                    continue
                if allowed(relative, line):
                    used.update(i for i, a in enumerate(ALLOWED) if a[0] == relative and a[1] in line)
                    break
                findings.append(f"{relative}:{number}: {kind}: {line.strip()}")
                break
    # An entry that allows nothing any more goes, so that the list stays the few places that need it.
    stale = [f"{path}: nothing holds {holds!r} any more ({reason})" for i, (path, holds, reason) in enumerate(ALLOWED)
             if i not in used and root == ROOT and any(path.startswith(folder.rstrip("/") + "/")
                                                         for folder in folders)]
    for finding in findings:
        print(finding)
    for entry in stale:
        print("allowed but unused: " + entry)
    if findings or stale:
        print(f"{len(findings)} fixed resources and {len(stale)} unused allowances in tests, benchmarks and scripts: "
              "a test takes port 0 or a free port, its own X display and its own temporary folder "
              "(scripts/check-test-resources.py lists the allowed exceptions)")
        return 1
    print("no fixed port, X display or temporary name in " + ", ".join(folders))
    return 0


if __name__ == "__main__":
    sys.exit(main())
