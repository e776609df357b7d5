#!/usr/bin/env bash
# The check of make test that no test, benchmark, peer or script takes a fixed port, X display or temporary name:
# each line of the first table alone in a tree fails it and is named; the lines of the second pass.
set -euo pipefail
check=$(cd "$(dirname "$0")/../../scripts" && pwd)/check-test-resources.py
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

# FILE|KIND|LINE: a line that takes a fixed resource, in a file of that name.
taken=(
  'tests/a/ServerTest.cpp|fixed listening port|    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 8554));'
  'tests/a/UdpTest.cpp|fixed listening port|    socket.bind(QHostAddress::LocalHost, 5004);'
  'tests/a/PosixTest.cpp|fixed listening port|    address.sin_port = htons(8080);'
  'tests/a/PeerTest.cpp|fixed listening port|    peer.start({"/usr/bin/python3", "peer.py", "--port", "8080"});'
  'tests/peers/p.py|fixed listening port|    parser.add_argument("--port", type=int, default=8554)'
  'tests/peers/q.py|fixed listening port|    server = HTTPServer(("127.0.0.1", 8000), Handler)'
  'tests/support/Ftp.cpp|fixed listening port|    const int first = 40000 + int(getpid() % 200) * 100;'
  'bench/run.sh|fixed listening port|ffmpeg -re -i in.mp4 -f mpjpeg -listen 1 http://127.0.0.1:8090/stream.mjpg &'
  'tests/a/XTest.cpp|fixed X display|    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":99"));'
  'scripts/x.sh|fixed X display|DISPLAY=:5 xdotool search --name viewer'
  'bench/x.sh|fixed X display|Xvfb :7 -screen 0 1280x800x24 &'
  'tests/fuzz/fuzz_x.cpp|fixed temporary name|    static const std::string path = "/tmp/fuzz_x." + std::to_string(getpid());'
  'tests/a/TempTest.cpp|fixed temporary name|    const QString file = QDir::tempPath() + QStringLiteral("/shot.png");'
  'tests/a/Temp2Test.cpp|fixed temporary name|    const auto file = std::filesystem::temp_directory_path() / "cache";'
  'scripts/t.sh|fixed temporary name|echo x > ${TMPDIR:-/tmp}/viewer-run.log'
)
# Lines that take nothing fixed.
free=(
  '    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));'
  '    peer.start({"/usr/bin/python3", "peer.py", "--port", "0"});'
  '    parser.add_argument("--port", type=int, default=0)'
  '    char folder[] = "/tmp/tv-ffmpeg-XXXXXX";'
  '    QTemporaryDir folder{QDir::temp().filePath(QStringLiteral("acq-XXXXXX"))};'
  '    serveExport(pattern(FileSize), "\"pace_bytes\":30000,\"pace_ms\":30");'
  '    // Xvfb :7 and /tmp/fixed in a comment run nothing'
  '    const std::string display = TvTest::startXvfb(server, {"-screen", "0", "1280x800x24"}, &why);'
  '    EXPECT_EQ(url.port(), 8554);'
)

for entry in "${taken[@]}"; do
  IFS='|' read -r file kind line <<<"$entry"
  tree=$work/taken-$((RANDOM))
  mkdir -p "$tree/$(dirname "$file")"
  printf '%s\n' "$line" >"$tree/$file"
  if out=$(python3 "$check" --root "$tree" tests bench scripts 2>&1); then
    fail "not caught: $line"
  elif ! grep -qF "$file:1: $kind:" <<<"$out"; then
    fail "caught without naming $file:1 as $kind: $out"
  fi
done

tree=$work/free
mkdir -p "$tree/tests/a" "$tree/bench" "$tree/scripts"
printf '%s\n' "${free[@]}" >"$tree/tests/a/FreeTest.cpp"
if ! out=$(python3 "$check" --root "$tree" tests bench scripts 2>&1); then
  fail "lines without a fixed resource were refused: $out"
fi

# The tree itself: the allowed places only, each still used.
if ! out=$(python3 "$check" 2>&1); then
  fail "the source tree: $out"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures failures" >&2
  exit 1
fi
echo "check-test-resources: ${#taken[@]} fixed resources caught, ${#free[@]} free lines passed"
