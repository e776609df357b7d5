#!/usr/bin/env bash
# The catalogue check passes a complete catalogue, and names the catalogue, the
# context and the source text of each fault: a text of the sources without its
# entry, an unfinished, vanished or obsolete entry, a translation that loses a
# placeholder, the accelerator, an HTML tag or a line break, a missing plural
# form, a known text the sources lost, a count joined to a bracketed plural, a
# plural text without its forms (the English catalogue's plural forms among
# them) and a glossary term left in English. It never writes the catalogues.
set -euo pipefail
checker=$(cd "$(dirname "$0")/../../scripts" && pwd)/check-translations.py
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

mkdir -p "$work/src" "$work/ts"
cat >"$work/src/texts.cpp" <<'CPP'
#include <QCoreApplication>
QString texts(int n)
{
    return QCoreApplication::translate("Viewer", "Open %1") + QCoreApplication::translate("Viewer", "&Quit") +
           QCoreApplication::translate("Viewer", "<b>Name</b>") + QCoreApplication::translate("Viewer", "No\nOverview") +
           QCoreApplication::translate("Viewer", "%n file(s)", nullptr, n) +
           QCoreApplication::translate("Errors", "Error dialog") + QCoreApplication::translate("Viewer", "Fish && chips") +
           QCoreApplication::translate("Viewer", "Play the stream(s)") +
           QCoreApplication::translate("Viewer", "Cycle of the stream %1") +
           QCoreApplication::translate("Viewer", "See settings.stream.mode");
}
CPP
# The glossary: "stream" has a word of its own in French, "cycle" is the same word.
cat >"$work/glossary.md" <<'MD'
### French

| English | French |
|---|---|
| cycle | cycle |
| stream, stream capture | flux |
MD

# message SOURCE TRANSLATION [ATTRIBUTES]: one finished entry, the source and translation as XML text.
message() {
    printf '    <message%s>\n        <source>%s</source>\n        <translation%s>%s</translation>\n    </message>\n' \
        "${4:-}" "$1" "${3:-}" "$2"
}
# catalogue NAME < context bodies: a catalogue with the contexts given on stdin.
catalogue() {
    { printf '<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n<TS version="2.1" language="%s">\n' "$1"
      cat
      printf '</TS>\n'; } >"$work/ts/$1.ts"
}
viewer_context() {
    printf '<context>\n    <name>Viewer</name>\n'
    message 'Open %1' "${OPEN:-Ouvrir %1}"
    message '&amp;Quit' "${QUIT:-&amp;Quitter}"
    message '&lt;b&gt;Name&lt;/b&gt;' "${NAME:-&lt;b&gt;Nom&lt;/b&gt;}"
    message 'No
Overview' "${OVERVIEW:-Pas
d&apos;aperçu}"
    if [ -n "${SINGLE:-}" ]; then
        message '%n file(s)' "$SINGLE"
    else
        printf '    <message numerus="yes">\n        <source>%%n file(s)</source>\n        <translation>\n'
        printf '            <numerusform>%%n fichier</numerusform>\n'
        [ -n "${ONE_FORM:-}" ] || printf '            <numerusform>%s</numerusform>\n' "${PLURAL:-%n fichiers}"
        printf '        </translation>\n    </message>\n'
    fi
    message 'Fish &amp;&amp; chips' 'Poisson &amp;&amp; frites'
    # A bracketed plural without a count, "Cycle" the same in French and a preference key: all right.
    message 'Play the stream(s)' 'Lire le(s) flux'
    message 'Cycle of the stream %1' "${CYCLE:-Cycle du flux %1}"
    message 'See settings.stream.mode' 'Voir settings.stream.mode'
    printf '%s' "${EXTRA:-}"
    printf '</context>\n'
}
errors_context() {
    printf '<context>\n    <name>Errors</name>\n'
    message 'Error dialog' "${ERROR-Boîte d&apos;erreur}" "${ERROR_TYPE:-}"
    printf '</context>\n'
}
# run NAME: runs the checker on the fixture catalogue fr.ts, leaves its output in $out and status in $rc.
run() {
    set +e
    out=$(python3 "$checker" --sources "$work/src" --translations "$work/ts" --no-default-known \
          --known "Errors=Error dialog" --glossary "$work/glossary.md" "$@" 2>/dev/null)
    rc=$?
    set -e
}
expect_fault() {
    local name=$1 pattern=$2
    shift 2
    run "$@"
    [ "$rc" = 1 ] || fail "$name: status $rc, not 1"
    grep -qF -- "$pattern" <<<"$out" || fail "$name: no line \"$pattern\" in:
$out"
}

{ viewer_context; errors_context; } | catalogue fr
before=$(sha256sum "$work/ts/fr.ts")
run
[ "$rc" = 0 ] || fail "a complete catalogue: status $rc, output:
$out"
[ "$(sha256sum "$work/ts/fr.ts")" = "$before" ] || fail "the check wrote the catalogue"

{ viewer_context; } | catalogue fr
expect_fault "missing entry" 'fr.ts: Errors: "Error dialog": no entry for this text of the sources'

{ viewer_context; ERROR_TYPE=' type="unfinished"' errors_context; } | catalogue fr
expect_fault "unfinished" 'fr.ts: Errors: "Error dialog": unfinished translation'

{ EXTRA=$(message 'Old text' 'Ancien texte' ' type="vanished"') viewer_context; errors_context; } | catalogue fr
expect_fault "vanished" 'fr.ts: Viewer: "Old text": vanished entry'

{ EXTRA=$(message 'Older text' 'Plus ancien' ' type="obsolete"') viewer_context; errors_context; } | catalogue fr
expect_fault "obsolete" 'fr.ts: Viewer: "Older text": obsolete entry'

{ EXTRA=$(message 'Gone from the sources' 'Parti') viewer_context; errors_context; } | catalogue fr
expect_fault "entry the sources lost" 'fr.ts: Viewer: "Gone from the sources": entry the sources no longer hold'

{ OPEN='Ouvrir' viewer_context; errors_context; } | catalogue fr
expect_fault "placeholder" 'fr.ts: Viewer: "Open %1": translation "Ouvrir": placeholders'

{ QUIT='Quitter' viewer_context; errors_context; } | catalogue fr
expect_fault "accelerator" 'fr.ts: Viewer: "&Quit": translation "Quitter": 0 & accelerator(s), the source has 1'

{ NAME='Nom' viewer_context; errors_context; } | catalogue fr
expect_fault "HTML tag" 'fr.ts: Viewer: "<b>Name</b>": translation "Nom": HTML tags'

{ OVERVIEW='Aucun aperçu' viewer_context; errors_context; } | catalogue fr
expect_fault "line break" 'fr.ts: Viewer: "No\nOverview": translation "Aucun aperçu": 0 line break(s), the source has 1'

{ ONE_FORM=1 viewer_context; errors_context; } | catalogue fr
expect_fault "plural forms" 'fr.ts: Viewer: "%n file(s)": 1 plural form(s) of the 2 the language has'

{ PLURAL='%n fichier(s)' viewer_context; errors_context; } | catalogue fr
expect_fault "count in a plural form" \
    'fr.ts: Viewer: "%n file(s)": translation "%n fichier(s)" joins a count to a word ("%n fichier(s)")'

{ SINGLE='%n fichier(s)' viewer_context; errors_context; } | catalogue fr
expect_fault "plural text without its forms" \
    'fr.ts: Viewer: "%n file(s)": plural text (%n) with a single translation instead of its plural forms'

{ CYCLE='Cycle du stream %1' viewer_context; errors_context; } | catalogue fr
expect_fault "glossary term in English" \
    'fr.ts: Viewer: "Cycle of the stream %1": translation "Cycle du stream %1" leaves the glossary term "stream" in English'

# Texts of a second source: a count glued to a bracketed plural, and a %n text translated without its count.
cat >"$work/src/counts.cpp" <<'CPP'
#include <QCoreApplication>
QString counts()
{
    return QCoreApplication::translate("Counts", "%1 picture(s) saved") +
           QCoreApplication::translate("Counts", "%n pictures");
}
CPP
{ viewer_context; errors_context
  printf '<context>\n    <name>Counts</name>\n'
  message '%1 picture(s) saved' '%1 image(s) enregistrée(s)'
  message '%n pictures' '%n images'
  printf '</context>\n'; } | catalogue fr
expect_fault "count in a source" \
    'fr.ts: Counts: "%1 picture(s) saved": the source joins a count to a word with a bracketed plural'
expect_fault "count in a translation" \
    'fr.ts: Counts: "%1 picture(s) saved": translation "%1 image(s) enregistrée(s)" joins a count to a word ("%1 image(s)")'
expect_fault "%n without its count" 'fr.ts: Counts: "%n pictures": %n in a text that is no plural'
rm "$work/src/counts.cpp"

{ viewer_context; ERROR='' errors_context; } | catalogue fr
expect_fault "empty translation" 'fr.ts: Errors: "Error dialog": empty translation'

{ viewer_context; errors_context; } | catalogue fr
expect_fault "known text" 'fr.ts: TsHelper: "Error dialog": known text of this context not found in the sources' \
    --known "TsHelper=Error dialog"

# The English catalogue holds the plural texts' forms and nothing else; a plural text without them fails.
english_context() {
    printf '<context>\n    <name>Viewer</name>\n'
    if [ -z "${NO_FORMS:-}" ]; then
        printf '    <message numerus="yes">\n        <source>%%n file(s)</source>\n        <translation>\n'
        printf '            <numerusform>%s</numerusform>\n' "${ENGLISH_ONE:-%n file}" '%n files'
        printf '        </translation>\n    </message>\n'
    fi
    printf '%s' "${EXTRA:-}"
    printf '</context>\n'
}
{ viewer_context; errors_context; } | catalogue fr
english_context | catalogue en
run
[ "$rc" = 0 ] || fail "a complete English catalogue: status $rc, output:
$out"

NO_FORMS=1 english_context | catalogue en
expect_fault "plural text without its English forms" \
    'en.ts: Viewer: "%n file(s)": no entry for this plural text of the sources (its English forms)'

EXTRA=$(message 'Open %1' 'Open %1') english_context | catalogue en
expect_fault "a single text in the English catalogue" \
    'en.ts: Viewer: "Open %1": not a plural text: the English catalogue holds only plural forms'

ENGLISH_ONE='%n file(s)' english_context | catalogue en
expect_fault "English form with a bracketed plural" \
    'en.ts: Viewer: "%n file(s)": translation "%n file(s)" joins a count to a word'
rm "$work/ts/en.ts"

# A second catalogue is checked on its own and named in its lines.
{ viewer_context; errors_context; } | catalogue fr
{ viewer_context; } | catalogue sv
expect_fault "second catalogue" 'sv.ts: Errors: "Error dialog": no entry for this text of the sources'
grep -q '^fr.ts' <<<"$out" && fail "the complete fr.ts is reported: $out"

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "check-translations: all fixture cases pass"
