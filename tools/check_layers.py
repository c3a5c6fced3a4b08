#!/usr/bin/env python3
"""Checks that the includes of src/, engine/ and desktop/ follow the layers.

The game's folders form one order, lowest first. A file may include its own
folder and the folders below it, never one above: that is what keeps the
folders from including each other in circles. The engine includes only
itself, and outside its backends it includes neither SDL nor GL; neither
the game nor the engine includes emscripten's headers. The hosts (desktop/,
web/) sit on top and may include everything.

  python3 tools/check_layers.py [--root DIR]

Prints one line per include that breaks the order (file, line, include and
why) and exits 1 when there is any; exits 0 and prints a one-line summary
otherwise. docs/architecture.md shows the same order with a line per folder.
"""
import os
import re
import sys

# Lowest first. Keep in step with docs/architecture.md.
ORDER = [
    "core",          # game facts, the registry and the interfaces every part calls through
    "content",       # the pack's vocabulary: XML files, records, language texts
    "audio",         # music and sound effects
    "services",      # the player's data and the game's rules
    "monetisation",  # purchases and adverts
    "windows",       # the modal windows and their controllers
    "pack",          # reads the pack into the services; checks a pack
    "game",          # a location's play and its result
    "menu",          # the menu's list, panels and bar
    "app",           # the composition root: delegate, scenes, wiring
    "tools",         # scripted play, recording, state dump, layout preview
]
RANK = {name: i for i, name in enumerate(ORDER)}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
ENGINE_FORBIDDEN = re.compile(r"^(SDL2?/|SDL[_.]|GL/|GLES2?/|EGL/)")
# The browser is a host's business (web/): neither the game nor the engine
# includes emscripten's headers.
BROWSER = re.compile(r"^emscripten([/.]|$)")


def sources(top):
    for folder, dirs, files in os.walk(top):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.join(folder, name)


def includes(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                yield number, m.group(1) == '"', m.group(2)


def check(root):
    problems = []
    src = os.path.join(root, "src")
    checked = 0

    for path in sources(src):
        rel = os.path.relpath(path, root)
        folder = os.path.relpath(path, src).split(os.sep)[0]
        if folder not in RANK:
            if os.sep in os.path.relpath(path, src):
                problems.append(f"{rel}: folder src/{folder} is not in the layer order; add it to "
                                "tools/check_layers.py and docs/architecture.md")
            continue
        checked += 1
        for number, quoted, name in includes(path):
            if BROWSER.match(name):
                problems.append(f"{rel}:{number}: includes <{name}>: the game knows no browser; "
                                "the web host offers what it needs through an interface")
                continue
            if not quoted:
                continue
            target = name.split("/")[0]
            if target == "engine" or target == folder or "/" not in name:
                continue
            if target not in RANK:
                if os.path.exists(os.path.join(src, name)):
                    problems.append(f"{rel}:{number}: includes \"{name}\" from src/{target}, "
                                    "which is not in the layer order")
                continue
            if RANK[target] > RANK[folder]:
                problems.append(f"{rel}:{number}: includes \"{name}\": {folder} sits below {target} "
                                f"(order: {' → '.join(ORDER)}); move the file to where it belongs "
                                f"or turn the dependency round through an interface in {folder}")

    engine = os.path.join(root, "engine")
    for path in sources(engine):
        rel = os.path.relpath(path, root)
        in_backend = os.path.relpath(path, engine).split(os.sep)[0] == "backends"
        checked += 1
        for number, quoted, name in includes(path):
            target = name.split("/")[0]
            if quoted and target in RANK and os.path.exists(os.path.join(src, name)):
                problems.append(f"{rel}:{number}: includes \"{name}\": the engine knows nothing of the game")
            elif not in_backend and ENGINE_FORBIDDEN.match(name):
                problems.append(f"{rel}:{number}: includes <{name}>: SDL and GL stay in "
                                "engine/backends, behind the engine's interfaces")
            elif BROWSER.match(name):
                problems.append(f"{rel}:{number}: includes <{name}>: the browser is the web host's "
                                "business; the engine offers it interfaces (a URL handler, a hook)")

    for host in ("desktop", "web"):
        folder = os.path.join(root, host)
        if os.path.isdir(folder):
            checked += sum(1 for _ in sources(folder))
    return checked, problems


def main(argv):
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
    if len(argv) == 3 and argv[1] == "--root":
        root = os.path.abspath(argv[2])
    elif len(argv) != 1:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    checked, problems = check(root)
    for line in problems:
        print(f"layers: {line}")
    if problems:
        print(f"layers: {len(problems)} include(s) break the order")
        return 1
    print(f"layers: {checked} files follow {' → '.join(ORDER)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
