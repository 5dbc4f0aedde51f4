#!/usr/bin/env python3
"""Checks a folder of help pages: every local link (href or src, with or without #anchor)
reaches a file of the folder and an id of that page, every page is linked from index.html,
uses the shared style.css, has a title, and closes every element it opens.

    check_help.py FOLDER       checks FOLDER; prints each fault, exit status 1 if any
    check_help.py --self-test  shows that each kind of fault is caught, on small fixtures
"""
import html.parser
import os
import sys
import tempfile
import urllib.parse

VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source",
        "track", "wbr"}


class Page(html.parser.HTMLParser):
    def __init__(self, text):
        super().__init__(convert_charrefs=True)
        self.ids, self.links, self.stylesheets, self.faults = set(), [], [], []
        self.open, self.title, self.in_title = [], "", False
        self.feed(text)
        self.close()
        self.faults += [f"<{tag}> is never closed" for tag in self.open]

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        for name in ("id", "name"):
            if attrs.get(name):
                self.ids.add(attrs[name])
        for name in ("href", "src"):
            if attrs.get(name) is not None:
                self.links.append(attrs[name])
        if tag == "link" and attrs.get("rel") == "stylesheet":
            self.stylesheets.append(attrs.get("href"))
        self.in_title = tag == "title"
        if tag not in VOID:
            self.open.append(tag)

    def handle_endtag(self, tag):
        self.in_title = False
        if not self.open or self.open[-1] != tag:
            self.faults.append(f"</{tag}> closes <{self.open[-1] if self.open else 'nothing'}>")
            if tag in self.open:
                del self.open[len(self.open) - 1 - self.open[::-1].index(tag):]
            return
        self.open.pop()

    def handle_data(self, data):
        if self.in_title:
            self.title += data.strip()


def check(folder):
    names = sorted(n for n in os.listdir(folder) if n.endswith(".html"))
    pages = {n: Page(open(os.path.join(folder, n), encoding="utf-8").read()) for n in names}
    faults = []
    if "index.html" not in pages:
        return ["index.html is missing"]
    for name, page in pages.items():
        faults += [f"{name}: {fault}" for fault in page.faults]
        if not page.title:
            faults.append(f"{name}: no title")
        if page.stylesheets != ["style.css"]:
            faults.append(f"{name}: uses the stylesheets {page.stylesheets}, not style.css")
        for link in page.links:
            parts = urllib.parse.urlsplit(link)
            if parts.scheme or parts.netloc:
                continue
            target = urllib.parse.unquote(parts.path) or name
            path = os.path.normpath(os.path.join(folder, target))
            if os.path.dirname(path) != os.path.normpath(folder) or not os.path.isfile(path):
                faults.append(f"{name}: {link} leads to no page of the folder")
            elif parts.fragment and parts.fragment not in pages.get(target, Page("")).ids:
                faults.append(f"{name}: {link} names no anchor of {target}")
    linked = {urllib.parse.urlsplit(l).path for l in pages["index.html"].links}
    faults += [f"{name} is not linked from index.html" for name in names
               if name != "index.html" and name not in linked]
    return faults


def page(title, body, style="style.css"):
    return (f'<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><title>{title}</title>'
            f'<link rel="stylesheet" href="{style}"></head><body>{body}</body></html>')


GOOD = {"index.html": page("Index", '<a href="a.html">A</a> <a href="a.html#x">x</a>'),
        "a.html": page("A", '<h2 id="x">X</h2><a href="index.html">back</a><a href="#x">up</a>'),
        "style.css": "body {}"}

# Each fixture is the good folder with one change, and the fault the check must report.
CASES = [
    ("a link to a missing page", {"a.html": page("A", '<a href="gone.html">g</a>')},
     "gone.html leads to no page"),
    ("an anchor that does not exist", {"a.html": page("A", '<a href="index.html#nowhere">i</a>')},
     "names no anchor"),
    ("an anchor of the page itself", {"a.html": page("A", '<a href="#y">y</a>')},
     "names no anchor"),
    ("a missing image", {"a.html": page("A", '<img src="shot.png" alt="">')},
     "shot.png leads to no page"),
    ("a link out of the folder", {"a.html": page("A", '<a href="../index.html">i</a>')},
     "leads to no page"),
    ("a page the index does not link", {"b.html": page("B", "")},
     "b.html is not linked from index.html"),
    ("another stylesheet", {"a.html": page("A", "", "other.css")}, "not style.css"),
    ("an element left open", {"a.html": page("A", "<dl><dt>x</dt>")}, "</body> closes <dl>"),
    ("an element closed by another", {"a.html": page("A", "<dl><dt>x</dd></dl>")},
     "</dd> closes <dt>"),
    ("no title", {"a.html": page("", "")}, "no title"),
]


def self_test():
    failed = 0
    for label, change, expected in [("the good folder", {}, None)] + CASES:
        with tempfile.TemporaryDirectory() as folder:
            for name, text in {**GOOD, **change}.items():
                open(os.path.join(folder, name), "w", encoding="utf-8").write(text)
            faults = check(folder)
        caught = any(expected in f for f in faults) if expected else not faults
        if not caught:
            failed += 1
            print(f"{label}: expected {expected or 'no fault'}, got {faults}")
    return 1 if failed else 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    faults = check(sys.argv[1])
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
