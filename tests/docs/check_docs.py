#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Holds the documents to the tree they describe. Reads every .md file of
the source tree (build trees left out), the manual pages (data/*.6.in) and
the two programs' --help, and fails on:

  - `make TARGET` where the Makefile has no TARGET;
  - a path in backticks, or in a code block, that names no file of the tree;
  - `--option` given to tamblo or tamblo-sim that its --help does not list;
  - `tools/install-deps.sh SET` where the script has no SET.

    check_docs.py SOURCE_DIR TAMBLO TAMBLO_SIM

Each problem is one line, FILE:LINE: WHAT; the status is 1 if there is any."""
import fnmatch
import os
import re
import shlex
import subprocess
import sys

# The folders at the top of the tree: a path starting with one of these is a
# path of the tree. build/, dist/, /usr/... and the like are not.
TREE_FOLDERS = {".ci", "assets", "bench", "cmake", "data", "debian", "docs", "fuzz", "game",
                "recording", "sim", "tests", "tools", "window"}
# A word without a folder is a document of the tree (NEWS.md); other bare
# names (tamblo.js, game.script) are as often what a build writes or an example.
DOCUMENT_ENDING = ".md"
# Upper-case words that are real names, not placeholders such as FILE or VERSION.
REAL_CAPITALS = {"README", "LICENSE", "NEWS", "CONTRIBUTING", "ARCHITECTURE", "SHA256SUMS"}
PROGRAMS = {"tamblo": "tamblo", "tamblo.exe": "tamblo", "tamblo-sim": "tamblo-sim",
            "tamblo-sim.exe": "tamblo-sim"}


class Problems:
    def __init__(self):
        self.lines = []

    def add(self, where, what):
        self.lines.append("%s: %s" % (where, what))


def is_build_tree(folder, names):
    return "CMakeCache.txt" in names or os.path.basename(folder) in {".git", "node_modules"}


def markdown_files(root):
    found = []
    for folder, subfolders, names in os.walk(root):
        if is_build_tree(folder, names):
            subfolders[:] = []
            continue
        subfolders[:] = sorted(s for s in subfolders if not (folder == root and s.startswith(("build", "dist"))))
        found += [os.path.join(folder, n) for n in sorted(names) if n.endswith(".md")]
    return found


def makefile_targets(root):
    targets = set()
    with open(os.path.join(root, "Makefile"), encoding="utf-8") as makefile:
        for line in makefile:
            rule = re.match(r"^([A-Za-z0-9_.-]+(?: +[A-Za-z0-9_.-]+)*) *:(?![=:])", line)
            if rule:
                targets.update(rule.group(1).split())
    return targets - {".PHONY"}


def dependency_sets(root):
    with open(os.path.join(root, "tools", "install-deps.sh"), encoding="utf-8") as script:
        return set(re.findall(r"^\s+([a-z]+)\) wanted=", script.read(), re.MULTILINE))


def accepted_options(program):
    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    result = subprocess.run([program, "--help"], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            env=environment, timeout=60)
    if result.returncode != 0:
        sys.exit("check_docs.py: %s --help failed with status %d" % (program, result.returncode))
    options = set(re.findall(r"(?<![\w-])(--[a-z][a-z0-9-]*)", result.stdout.decode()))
    if not options:
        sys.exit("check_docs.py: %s --help lists no options" % program)
    return options


def code_of_markdown(text):
    """(line number, code) for each code span and each line of a code block."""
    pieces = []
    in_fence = False
    for number, line in enumerate(text.splitlines(), 1):
        if line.lstrip().startswith("```"):
            in_fence = not in_fence
            continue
        if in_fence or line.startswith("    "):
            pieces.append((number, line))
            continue
        pieces += [(number, span) for span in re.findall(r"`([^`]+)`", line)]
    return pieces


def text_of_roff(text):
    """(line number, line) of a manual page, its escapes and fonts taken out."""
    lines = []
    for number, line in enumerate(text.splitlines(), 1):
        if line.startswith('.\\"'):
            continue
        line = re.sub(r"\\f[BIRP]", "", line).replace("\\-", "-").replace("\\e", "\\")
        line = re.sub(r"^\.(B|I|BR|RB|BI|IB|IR|RI)\s+", "", line).replace('"', " ")
        lines.append((number, line))
    return lines


def words_of(command):
    try:
        return shlex.split(command)
    except ValueError:  # a quote left open: prose, or a command cut short
        return command.split()


def commands(code):
    """The words of each command in a piece of code, its comment taken off."""
    code = code.split(" #", 1)[0]
    return [words_of(c) for c in re.split(r"&&|\|\||[|;()]", code)]


def check_make(where, words, targets, problems):
    for index, word in enumerate(words[:-1]):
        if word != "make":
            continue
        for argument in words[index + 1:]:
            if argument.startswith("-") or "=" in argument:
                continue
            if argument not in targets:
                problems.add(where, "make %s: the Makefile has no such target" % argument)


def check_dependency_sets(where, text, sets, problems):
    for name in re.findall(r"install-deps\.sh\s+([A-Za-z]\w*)", text):
        if name not in sets and not name.isupper():  # SET stands for any
            problems.add(where, "tools/install-deps.sh %s: the script has no such set" % name)


def check_options(where, words, default_program, options, problems):
    program = default_program
    for word in words:
        word = word.strip(".,:'\"")
        base = os.path.basename(word)
        if base in PROGRAMS:
            program = PROGRAMS[base]
        elif re.fullmatch(r"--[a-z][a-z0-9-]*", word) and program and word not in options[program]:
            problems.add(where, "%s %s: %s --help lists no such option" % (program, word, program))


def is_placeholder(word):
    capitals = re.findall(r"[A-Za-z0-9_]+", word)
    return any(re.fullmatch(r"[A-Z][A-Z0-9_]*", c) and c not in REAL_CAPITALS for c in capitals) \
        or "NxN" in word or "..." in word


def looks_like_tree_path(word):
    if "://" in word or word.startswith(("/", "~", "$", "-")) or "=" in word or is_placeholder(word):
        return False
    if "/" in word:
        return word.split("/", 1)[0] in TREE_FOLDERS
    return word.endswith(DOCUMENT_ENDING) and re.fullmatch(r"[\w.*+-]+", word) is not None


def exists_in_tree(root, word, all_names):
    """A file or folder of the tree; a pattern (form_core.*) that matches one;
    or a program built from its source (bench/bare_window)."""
    if "/" not in word:
        return any(fnmatch.fnmatchcase(n, word) for n in all_names)
    path = os.path.join(root, word.rstrip("/"))
    if os.path.exists(path):
        return True
    folder, name = os.path.split(path)
    if not os.path.isdir(folder):
        return False
    return any(fnmatch.fnmatchcase(n, name) or fnmatch.fnmatchcase(n, name + ".*") for n in os.listdir(folder))


def tree_file_names(root):
    names = set()
    for folder, subfolders, files in os.walk(root):
        if is_build_tree(folder, files):
            subfolders[:] = []
            continue
        if folder == root:
            subfolders[:] = [s for s in subfolders if not s.startswith(("build", "dist"))]
        names.update(files)
    return names


def check_paths(root, where, words, all_names, problems):
    for word in words:
        word = word.strip(".,:;'\"")
        if looks_like_tree_path(word) and not exists_in_tree(root, word, all_names):
            problems.add(where, "%s: no such file in the tree" % word)


def check_markdown(root, path, facts, problems):
    with open(path, encoding="utf-8") as document:
        text = document.read()
    name = os.path.relpath(path, root)
    for number, line in enumerate(text.splitlines(), 1):
        check_dependency_sets("%s:%d" % (name, number), line, facts["sets"], problems)
    for number, code in code_of_markdown(text):
        where = "%s:%d" % (name, number)
        for words in commands(code):
            check_make(where, words, facts["targets"], problems)
            check_options(where, words, None, facts["options"], problems)
            check_paths(root, where, words, facts["names"], problems)


def check_manual_page(root, path, facts, problems):
    with open(path, encoding="utf-8") as page:
        text = page.read()
    name = os.path.relpath(path, root)
    program = os.path.basename(path)[:-len(".6.in")]
    for number, line in text_of_roff(text):
        where = "%s:%d" % (name, number)
        check_dependency_sets(where, line, facts["sets"], problems)
        for words in commands(line):
            check_options(where, words, program, facts["options"], problems)


def main(argv):
    if len(argv) != 4:
        sys.stderr.write("usage: check_docs.py SOURCE_DIR TAMBLO TAMBLO_SIM\n")
        return 2
    root = os.path.abspath(argv[1])
    facts = {
        "targets": makefile_targets(root),
        "sets": dependency_sets(root),
        "options": {"tamblo": accepted_options(argv[2]), "tamblo-sim": accepted_options(argv[3])},
        "names": tree_file_names(root),
    }
    problems = Problems()
    documents = markdown_files(root)
    for path in documents:
        check_markdown(root, path, facts, problems)
    pages = sorted(os.path.join(root, "data", n) for n in os.listdir(os.path.join(root, "data"))
                   if n.endswith(".6.in"))
    for path in pages:
        check_manual_page(root, path, facts, problems)
    for line in problems.lines:
        print(line)
    print("check_docs.py: %d documents, %d manual pages, %d problems"
          % (len(documents), len(pages), len(problems.lines)))
    return 1 if problems.lines else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
