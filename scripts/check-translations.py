#!/usr/bin/env python3
"""Checks the program's catalogues against the texts of its sources.

For each catalogue (resources/translations/*.ts):
- every text lupdate finds in the sources has an entry with a finished
  translation (plural texts: every form);
- no entry is unfinished, vanished or obsolete, and none is left that the
  sources no longer hold;
- each translation keeps its source's placeholders (%1..%9, %n, %0, also in
  their %L form), its & accelerator, its HTML tags and its line breaks;
- the texts looked up under a fixed context are there (the known texts below);
- no text joins a count to a word with a bracketed plural ("%1 image(s)",
  "%0 Bild(er)"): a count takes the plural forms of a %n text, whose
  translations hold one form each (the English source of a %n text may keep
  its "(s)"); a %n text is a plural one (lupdate sees its count);
- no translation leaves a term of its language's glossary (docs/translations.md)
  in English where the glossary gives another word;
- the English catalogue (en.ts, the sources' own language) holds the plural
  forms of every plural text and nothing else: its other texts are the sources'.

lupdate runs on a temporary copy of each catalogue: the repository's files are
never written. Each problem is printed as "catalogue: context: "source": what";
the exit status is 1 when there is any, 2 when the check cannot run.

  check-translations.py [--sources DIR] [--translations DIR] [--lupdate PATH]
                        [--known CONTEXT=TEXT ...] [--no-default-known]
                        [--glossary FILE] [--summary]
"""

import argparse
import collections
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Texts the program looks up under a context that must exist in every catalogue:
# a refresh that lost one of them would show English for a whole family of texts.
DEFAULT_KNOWN = [
    ("TsHelper", "Error dialog"),
    ("TsHelper", "No\nOverview"),
    ("QEventsLogProxyModel", "(system)"),
    ("QEventsLogProxyModel", "%m/%d/%Y %H:%M:%S"),
    ("QSearchPanelViewController", " -- All -- "),
    ("Main", "Cannot initialize modules."),
]

PLACEHOLDER = re.compile(r"%L?(?:[0-9]|n)|%s")
# An accelerator is a single & before a character; && is a literal ampersand,
# and &name; an HTML entity.
ACCELERATOR = re.compile(r"&(?!&)(?![A-Za-z][A-Za-z0-9]*;|#[0-9]+;|#x[0-9A-Fa-f]+;)(?=\S)")
TAG = re.compile(r"</?\s*([A-Za-z][A-Za-z0-9]*)[^<>]*?/?>")
# A count followed (at most two words on) by a word with a bracketed plural ending.
PLURAL_ENDING = r"\w\((?:s|es|er|en|e|n|r|ar|or|na|mar)\)"
COUNT_WORD = re.compile(r"%L?[0-9n](?:[ \u00a0]+[^\s%]+){0,2}?[ \u00a0]+[^\s%]*?" + PLURAL_ENDING)
GLOSSARY_SECTIONS = {"fr": "French", "sv": "Swedish", "de": "German", "es": "Spanish"}
# The language the sources are written in: its catalogue holds only the plural forms (lupdate -pluralonly).
PLURAL_ONLY_LANGUAGE = "en"


def find_lupdate(given):
    candidates = [given] if given else ["/usr/lib/qt6/bin/lupdate", shutil.which("lupdate6"), shutil.which("lupdate")]
    for path in candidates:
        if path and os.access(path, os.X_OK):
            return path
    return None


def read_catalogue(path):
    """(context, source) -> message element, in file order."""
    entries = collections.OrderedDict()
    root = ET.parse(path).getroot()
    for context in root.iter("context"):
        name_element = context.find("name")
        name = (name_element.text or "") if name_element is not None else ""
        for message in context.iter("message"):
            source_element = message.find("source")
            source = (source_element.text or "") if source_element is not None else ""
            entries[(name, source)] = message
    return root.get("language") or "", entries


def translation_texts(message):
    """The translation's texts (one per plural form) and its type."""
    translation = message.find("translation")
    if translation is None:
        return [], "missing"
    if message.get("numerus") == "yes":
        forms = [form.text or "" for form in translation.findall("numerusform")]
    else:
        forms = [translation.text or ""]
    return forms, translation.get("type") or ""


def stripped_accelerators(text):
    return [m.group(0) for m in ACCELERATOR.finditer(text.replace("&&", ""))]


def shape_problems(source, text):
    """What a translation changes of its source's placeholders, accelerator, tags and line breaks."""
    problems = []
    want = collections.Counter(PLACEHOLDER.findall(source))
    got = collections.Counter(PLACEHOLDER.findall(text))
    if want != got:
        problems.append("placeholders %s, the source has %s" % (sorted(got.elements()) or "none",
                                                                 sorted(want.elements()) or "none"))
    if len(stripped_accelerators(source)) != len(stripped_accelerators(text)):
        problems.append("%d & accelerator(s), the source has %d" % (len(stripped_accelerators(text)),
                                                                     len(stripped_accelerators(source))))
    want_tags = collections.Counter(t.lower() for t in TAG.findall(source))
    got_tags = collections.Counter(t.lower() for t in TAG.findall(text))
    if want_tags != got_tags:
        problems.append("HTML tags %s, the source has %s" % (sorted(got_tags.elements()) or "none",
                                                              sorted(want_tags.elements()) or "none"))
    if source.count("\n") != text.count("\n"):
        problems.append("%d line break(s), the source has %d" % (text.count("\n"), source.count("\n")))
    return problems


def read_glossary(path):
    """Language code -> [(English term, pattern of the term as a word)], for the terms whose word differs."""
    sections = {name: code for code, name in GLOSSARY_SECTIONS.items()}
    glossary = collections.defaultdict(list)
    language = None
    with open(path, encoding="utf-8") as document:
        for line in document:
            heading = re.match(r"#+\s+(.*?)\s*$", line)
            if heading:
                language = sections.get(heading.group(1))
                continue
            cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
            if not language or not line.startswith("|") or len(cells) != 2 or cells[0] in ("English", "") or \
                    set(cells[0]) <= set("-: "):
                continue
            english = re.sub(r"\([^)]*\)", "", cells[0])
            word = cells[1].lower()
            for term in re.split(r",\s*|\s+/\s+", english):
                term = term.strip().lower()
                if not term:
                    continue
                # A word of its own: not part of a compound, a name or a key ("settings.exports.directory").
                as_word = re.compile(r"(?<![\w.-])" + re.escape(term).replace(r"\ ", r"[\s-]+") + r"(?![\w-]|\.\w)",
                                     re.IGNORECASE)
                # The language's word is the English one (German "Stream", Swedish "live"): nothing to flag.
                if not as_word.search(word):
                    glossary[language].append((term, as_word))
    return glossary


def text_problems(source, forms, numerus, terms):
    """Counts glued to a bracketed plural, and glossary terms left in English."""
    problems = []
    if not numerus and COUNT_WORD.search(source):
        problems.append("the source joins a count to a word with a bracketed plural: make it a %n plural text")
    for form in forms:
        match = COUNT_WORD.search(form)
        if match:
            problems.append("translation \"%s\" joins a count to a word (\"%s\"): one plural form each" %
                            (shown(form), match.group(0)))
        for term, as_word in terms:
            if as_word.search(source) and as_word.search(form):
                problems.append("translation \"%s\" leaves the glossary term \"%s\" in English" % (shown(form), term))
    return problems


def shown(text):
    return text.replace("\\", "\\\\").replace("\n", "\\n").replace("\t", "\\t")


def run_lupdate(lupdate, sources, catalogue, work, plural_only=False):
    copy = os.path.join(work, os.path.basename(catalogue))
    shutil.copyfile(catalogue, copy)
    # No -no-obsolete: what the sources lost shows as vanished in the copy.
    command = [lupdate, "-silent", "-locations", "none", "-recursive", sources, "-ts", copy]
    if plural_only:
        command.insert(1, "-pluralonly")
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if result.returncode != 0:
        raise RuntimeError("%s failed (%d):\n%s" % (" ".join(command), result.returncode, result.stdout))
    return copy


def check_catalogue(lupdate, sources, catalogue, known, work, glossary=None):
    name = os.path.basename(catalogue)
    problems = []

    def report(context, source, what):
        problems.append('%s: %s: "%s": %s' % (name, context, shown(source), what))

    try:
        language, entries = read_catalogue(catalogue)
    except ET.ParseError as error:
        return ["%s: not a readable catalogue: %s" % (name, error)], {}
    terms = (glossary or {}).get(language.split("_")[0], [])
    plural_only = language.split("_")[0] == PLURAL_ONLY_LANGUAGE
    _, refreshed = read_catalogue(run_lupdate(lupdate, sources, catalogue, work, plural_only))
    found = collections.OrderedDict()
    for key, message in refreshed.items():
        _, kind = translation_texts(message)
        if kind not in ("vanished", "obsolete"):
            found[key] = message

    for (context, source), message in entries.items():
        forms, kind = translation_texts(message)
        if kind in ("vanished", "obsolete"):
            report(context, source, "%s entry (the sources no longer hold it)" % kind)
            continue
        if plural_only and message.get("numerus") != "yes":
            report(context, source, "not a plural text: the English catalogue holds only plural forms")
            continue
        if (context, source) not in found:
            report(context, source, "entry the sources no longer hold (a refresh marks it vanished)")
            continue
        if kind == "unfinished":
            report(context, source, "unfinished translation")
            continue
        if kind == "missing" or not forms or any(not form for form in forms):
            report(context, source, "empty translation")
            continue
        plural_source = found[(context, source)].get("numerus") == "yes"
        if plural_source and message.get("numerus") != "yes":
            report(context, source, "plural text (%n) with a single translation instead of its plural forms")
            continue
        if message.get("numerus") == "yes":
            wanted = len(found[(context, source)].find("translation").findall("numerusform"))
            if len(forms) < wanted:
                report(context, source, "%d plural form(s) of the %d the language has" % (len(forms), wanted))
        elif re.search(r"%L?n", source):
            report(context, source, "%n in a text that is no plural: translate it with its count (tr(text, nullptr, n))")
        for what in text_problems(source, forms, plural_source, terms):
            report(context, source, what)
        for form in forms:
            for what in shape_problems(source, form):
                report(context, source, "translation \"%s\": %s" % (shown(form), what))

    for (context, source) in found:
        if (context, source) not in entries:
            report(context, source, "no entry for this plural text of the sources (its English forms)"
                   if plural_only else "no entry for this text of the sources")
    # The known texts are no plural ones: the English catalogue has none of them.
    for context, source in [] if plural_only else known:
        if (context, source) not in found:
            report(context, source, "known text of this context not found in the sources")

    counts = collections.Counter()
    for key, message in entries.items():
        _, kind = translation_texts(message)
        counts[kind or "finished"] += 1
    counts["sources"] = len(found)
    return problems, counts


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--sources", default=os.path.join(ROOT, "src"))
    parser.add_argument("--translations", default=os.path.join(ROOT, "resources", "translations"))
    parser.add_argument("--lupdate")
    parser.add_argument("--known", action="append", default=[], metavar="CONTEXT=TEXT",
                        help="a text that must be found under its context (\\n for a line break)")
    parser.add_argument("--no-default-known", action="store_true")
    parser.add_argument("--glossary", default=os.path.join(ROOT, "docs", "translations.md"),
                        help="the document whose glossaries name each language's word for a term")
    parser.add_argument("--summary", action="store_true", help="print the counts of each catalogue")
    args = parser.parse_args(argv)

    lupdate = find_lupdate(args.lupdate)
    if not lupdate:
        print("check-translations: lupdate not found (qt6-l10n-tools)", file=sys.stderr)
        return 2
    known = [] if args.no_default_known else list(DEFAULT_KNOWN)
    for item in args.known:
        context, _, text = item.partition("=")
        known.append((context, text.replace("\\n", "\n")))
    catalogues = sorted(os.path.join(args.translations, f) for f in os.listdir(args.translations) if f.endswith(".ts"))
    if not catalogues:
        print("check-translations: no catalogue in %s" % args.translations, file=sys.stderr)
        return 1
    try:
        glossary = read_glossary(args.glossary)
    except OSError as error:
        print("check-translations: cannot read the glossary: %s" % error, file=sys.stderr)
        return 2
    failed = False
    with tempfile.TemporaryDirectory(prefix="check-translations-") as work:
        for catalogue in catalogues:
            try:
                problems, counts = check_catalogue(lupdate, args.sources, catalogue, known, work, glossary)
            except RuntimeError as error:
                print("check-translations: %s" % error, file=sys.stderr)
                return 2
            for line in problems:
                print(line)
            failed = failed or bool(problems)
            if args.summary or problems:
                print("%s: %d texts in the sources, %d finished, %d unfinished, %d problem(s)" %
                      (os.path.basename(catalogue), counts.get("sources", 0), counts.get("finished", 0),
                       counts.get("unfinished", 0), len(problems)),
                      file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
