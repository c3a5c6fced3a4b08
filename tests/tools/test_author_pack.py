#!/usr/bin/env python3
"""The authoring tool's check: which files of res/ it names as parted from
what the tool writes, and how --check reports them.  (The ctest entry
author_pack_check runs the real check over the committed pack.)"""
import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "assets"))
import author_pack  # noqa: E402

HAND = sorted(author_pack.HAND_KEPT)[0]
BASE = {"lang/en.xml": "<words>\n  <word key=\"a\" value=\"A\"/>\n  <word key=\"b\" value=\"B\"/>\n</words>\n",
        "art/menu/data/header.svg": "<svg/>\n",
        "data/menu.xml": "<rooms/>\n"}


def lay(root, files):
    for rel, text in files.items():
        p = os.path.join(root, rel)
        os.makedirs(os.path.dirname(p), exist_ok=True)
        with open(p, "w", encoding="utf-8") as f:
            f.write(text)


def with_(files, **changes):
    out = dict(files)
    for rel, text in changes.items():
        rel = rel.replace("__", "/").replace("_dot_", ".")
        if text is None:
            out.pop(rel, None)
        else:
            out[rel] = text
    return out


class Differences(unittest.TestCase):
    CASES = [
        # (what, written, committed, expected findings)
        ("one tree twice", BASE, BASE, []),
        ("a text changed on its third line", BASE,
         with_(BASE, lang__en_dot_xml=BASE["lang/en.xml"].replace('"B"', '"Bee"')),
         [("lang/en.xml", "differs from what the tool writes, from line 3")]),
        ("a file the tool writes is not committed", BASE, with_(BASE, data__menu_dot_xml=None),
         [("data/menu.xml", "written by the tool, not committed")]),
        ("a committed file the tool does not write", with_(BASE, art__menu__data__header_dot_svg=None), BASE,
         [("art/menu/data/header.svg", "committed, but the tool does not write it (nor is it kept by hand)")]),
        ("a file kept by hand is left alone", BASE, dict(BASE, **{HAND: "<catalogue/>\n"}), []),
        ("the tool writes a file kept by hand", dict(BASE, **{HAND: "<catalogue/>\n"}), dict(BASE, **{HAND: "<catalogue/>\n"}),
         [(HAND, "kept by hand, but the tool writes it")]),
        ("files outside its folders are not the tool's", BASE, dict(BASE, **{"menu/menu.csb": "{}", "LICENSES.md": "x"}), []),
        ("a file one line longer", BASE, with_(BASE, data__menu_dot_xml="<rooms/>\n<!-- -->\n"),
         [("data/menu.xml", "differs from what the tool writes, from line 2")]),
    ]

    def test_each_case(self):
        for what, written, committed, expected in self.CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as w, tempfile.TemporaryDirectory() as c:
                lay(w, written)
                lay(c, committed)
                self.assertEqual(author_pack.differences(w, c), expected)

    def test_findings_come_in_path_order(self):
        with tempfile.TemporaryDirectory() as w, tempfile.TemporaryDirectory() as c:
            lay(w, with_(BASE, lang__en_dot_xml="x\n", data__extra_dot_xml="<x/>\n"))
            lay(c, with_(BASE, art__menu__data__header_dot_svg="<svg />\n"))
            self.assertEqual([rel for rel, _ in author_pack.differences(w, c)],
                             ["art/menu/data/header.svg", "data/extra.xml", "lang/en.xml"])


class CheckMode(unittest.TestCase):
    """--check writes into a temporary folder, never into res/, and fails
    naming each file that differs.  Authoring itself is stood in for by a
    writer of a small tree, so that only the check's own steps run."""

    def run_check(self, written, committed):
        with tempfile.TemporaryDirectory() as res:
            lay(res, committed)
            saved = author_pack.RES, author_pack.OUT, author_pack.author, sys.argv
            seen = {}

            def fake_author(packtool):
                seen["out"], seen["packtool"] = author_pack.OUT, packtool
                for rel, text in written.items():
                    author_pack.write(rel, text)
            author_pack.RES, author_pack.OUT, author_pack.author = res, res, fake_author
            sys.argv = ["author_pack.py", sys.executable, "--check"]
            out, code = io.StringIO(), None
            try:
                with contextlib.redirect_stdout(out):
                    author_pack.main()
            except SystemExit as e:
                code = e.code
            finally:
                author_pack.RES, author_pack.OUT, author_pack.author, sys.argv = saved
            after = {}
            for rel in author_pack.tree_files(res):
                with open(os.path.join(res, rel), encoding="utf-8") as f:
                    after[rel] = f.read()
            self.assertEqual(after, {k: v for k, v in committed.items()}, "--check changed the committed tree")
            self.assertNotEqual(seen["out"], res)
            self.assertFalse(os.path.exists(seen["out"]), "the temporary folder is left behind")
            return out.getvalue(), code

    def test_a_matching_pack_passes(self):
        out, code = self.run_check(BASE, BASE)
        self.assertIsNone(code)
        self.assertIn("res/ is what tools/assets/author_pack.py writes (3 files;", out)

    def test_each_differing_file_is_named_and_the_check_fails(self):
        out, code = self.run_check(with_(BASE, lang__en_dot_xml="<words/>\n"), with_(BASE, data__menu_dot_xml=None))
        self.assertIn("2 file(s) of res/ are not what tools/assets/author_pack.py writes", str(code))
        self.assertEqual(out.splitlines(), ["res/data/menu.xml: written by the tool, not committed",
                                            "res/lang/en.xml: differs from what the tool writes, from line 1"])

    def test_a_missing_picture_tool_is_named(self):
        saved = sys.argv
        sys.argv = ["author_pack.py", "/no/such/packtool", "--check"]
        try:
            with self.assertRaises(SystemExit) as e:
                author_pack.main()
        finally:
            sys.argv = saved
        self.assertIn("/no/such/packtool: no picture tool there", str(e.exception.code))


if __name__ == "__main__":
    unittest.main()
