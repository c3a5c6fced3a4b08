#!/usr/bin/env python3
"""Authoring tool of the Lumivale sample pack.

Writes the committed sources of the pack from the tables below:
  res/art/**.svg            vector pictures (rendered to PNG by the build)
  res/art/pictures.txt      emoji, derived and composed pictures
  res/art/locations/*/scenery.txt   each location's clutter and shadows
  res/data/**.xml           content and configuration
  res/lang/en.xml, ru.xml   texts (both languages from one table, so their
                            keys cannot drift apart)
Every file under res/art, res/data and res/lang is the tool's, but those in
HAND_KEPT.  Placements are drawn from random sources seeded by location, so
a run on a clean tree writes the committed files byte for byte.

It is not part of the build: run it after changing a table, then commit what
it wrote.  Placing hidden objects needs their real picture sizes, so it asks
the pack's picture tool to render them first:

  python3 tools/assets/author_pack.py PACKTOOL            write into res/
  python3 tools/assets/author_pack.py PACKTOOL --out DIR  write into DIR instead
  python3 tools/assets/author_pack.py PACKTOOL --check    write into a temporary
      folder and name each file of res/ that differs (exit 1 if any does)

PACKTOOL is the built picture tool, build/default/tools/assets/lumivale_packtool.
"""
import concurrent.futures
import contextlib
import functools
import io
import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import zlib
from xml.sax.saxutils import quoteattr

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
RES = os.path.join(ROOT, "res")
OUT = RES                             # where write() puts the files; --out moves it
FOLDERS = ("art", "data", "lang")     # of res/: the tool writes every file in them but those kept by hand
HAND_KEPT = {
    "data/sandbox/iap_catalogue.xml",  # the desktop sandbox store's products, read by the engine's plug-in
}
EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"

# ---------------------------------------------------------------------------
# Palette: a valley of lanterns at dusk.
NIGHT = "#1f2a4a"
VIOLET = "#3b2f5c"
DUSK = "#6b4a7a"
TEAL = "#2f6f6b"
TEAL_LIGHT = "#4fa39a"
# The lighter ends of the buttons that carry a white title: dark enough that
# the title reads at 4.5 : 1 or better over the whole face.
TEAL_TITLED = "#3b8079"
ROSE_TITLED = "#ad554e"
GOLD = "#f2b84b"
GOLD_DARK = "#c8953a"
CREAM = "#f7e7c4"
PARCHMENT = "#efdcb3"
ROSE = "#d9736b"
ROSE_DARK = "#a8514b"
WOOD = "#7a4e2d"
WOOD_DARK = "#4a2f1d"
WOOD_LIGHT = "#a4703f"
LEAF = "#5c8a4a"
LEAF_DARK = "#355c34"
INK = "#2b243f"

FRAME_W, FRAME_H = 1480, 688          # design units of a location picture
PICTURE_SCALE = 1.5                   # pixels per design unit of a location picture
OBJECT_PX = 128                       # long side of an object's picture

# ---------------------------------------------------------------------------
# Small SVG helpers (only what SDL_image's SVG rasteriser understands:
# shapes, paths, user-space gradients, opacity, transforms; no text).


def svg_doc(w, h, body, defs="", px_w=None, px_h=None, note=""):
    """An SVG of w x h design units drawn px_w x px_h pixels; a note (lines
    of text) goes into a comment at its top."""
    head = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n' % (px_w or w, px_h or h, w, h)
    if note:
        head += "<!-- %s -->\n" % "\n     ".join(note.split("\n"))
    return head + '<defs>%s</defs>\n%s\n</svg>\n' % (defs, body)


def lin(gid, x1, y1, x2, y2, stops):
    s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (o, c, (' stop-opacity="%s"' % a) if a is not None else "")
                for o, c, a in [(st + (None,))[:3] for st in stops])
    return ('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
            % (gid, x1, y1, x2, y2, s))


def rad(gid, cx, cy, r, stops):
    s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (o, c, (' stop-opacity="%s"' % a) if a is not None else "")
                for o, c, a in [(st + (None,))[:3] for st in stops])
    return '<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s">%s</radialGradient>' % (
        gid, cx, cy, r, s)


def rect(x, y, w, h, fill, rx=0, stroke=None, sw=0, op=None):
    a = '<rect x="%g" y="%g" width="%g" height="%g"%s fill="%s"' % (x, y, w, h, "" if rx is None else ' rx="%g"' % rx, fill)
    if stroke:
        a += ' stroke="%s" stroke-width="%g"' % (stroke, sw)
    if op is not None:
        a += ' opacity="%g"' % op
    return a + "/>"


def circle(cx, cy, r, fill, stroke=None, sw=0, op=None):
    a = '<circle cx="%g" cy="%g" r="%g" fill="%s"' % (cx, cy, r, fill)
    if stroke:
        a += ' stroke="%s" stroke-width="%g"' % (stroke, sw)
    if op is not None:
        a += ' opacity="%g"' % op
    return a + "/>"


def ellipse(cx, cy, rx, ry, fill, op=None):
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s"%s/>' % (
        cx, cy, rx, ry, fill, (' opacity="%g"' % op) if op is not None else "")


def path(d, fill, stroke=None, sw=0, op=None, extra=""):
    a = '<path d="%s" fill="%s"' % (d, fill)
    if stroke:
        a += ' stroke="%s" stroke-width="%g" stroke-linejoin="round" stroke-linecap="round"' % (stroke, sw)
    if op is not None:
        a += ' opacity="%g"' % op
    return a + extra + "/>"


def poly(points, fill, stroke=None, sw=0, op=None):
    pts = " ".join("%g,%g" % p for p in points)
    a = '<polygon points="%s" fill="%s"' % (pts, fill)
    if stroke:
        a += ' stroke="%s" stroke-width="%g" stroke-linejoin="round"' % (stroke, sw)
    if op is not None:
        a += ' opacity="%g"' % op
    return a + "/>"


def line(x1, y1, x2, y2, stroke, sw, op=None):
    return '<line x1="%g" y1="%g" x2="%g" y2="%g" stroke="%s" stroke-width="%g" stroke-linecap="round"%s/>' % (
        x1, y1, x2, y2, stroke, sw, (' opacity="%g"' % op) if op is not None else "")


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def glow(gid, cx, cy, r, colour, op=0.55):
    return rad(gid, cx, cy, r, [(0, colour, op), (1, colour, 0)]), circle(cx, cy, r, "url(#%s)" % gid)


# ---------------------------------------------------------------------------
# Textures: detail drawn over a flat field so that no plain area frames a
# hidden object (SDL_image's rasteriser has no patterns or filters, so each
# texture is drawn out of small shapes, from a seeded random source).


def grain(x, y, w, h, colour, rnd, step=5.0, op=(0.12, 0.3), vertical=False):
    """Wood grain: long wavy strokes along the boards, and a few knots."""
    b = ""
    across, along = (w, h) if vertical else (h, w)
    k = rnd.uniform(0, step)
    while k < across:
        pts = []
        n = max(2, int(along / 60) + 1)
        wave = rnd.uniform(0.6, 2.4)
        for i in range(n + 1):
            t = along * i / n
            d = k + math.sin(i * 1.3 + k) * wave
            pts.append((x + d, y + t) if vertical else (x + t, y + d))
        d = "M%g %g" % pts[0] + "".join(" L%g %g" % p for p in pts[1:])
        b += path(d, "none", colour, rnd.uniform(0.6, 1.5), rnd.uniform(*op))
        k += step * rnd.uniform(0.6, 1.4)
    for i in range(int(w * h / 9000)):
        kx, ky = x + rnd.uniform(6, w - 6), y + rnd.uniform(4, h - 4)
        b += ellipse(kx, ky, rnd.uniform(3, 7), rnd.uniform(1.5, 3), colour, rnd.uniform(0.25, 0.45))
    return b


def planks(x, y, w, h, colours, dark, rnd, board=26.0, vertical=False, seams=True):
    """Boards of slightly different tones with grain and seams."""
    b = ""
    across = w if vertical else h
    k = 0.0
    while k < across - 0.5:
        bw = min(board * rnd.uniform(0.85, 1.15), across - k)
        c = rnd.choice(colours)
        if vertical:
            b += rect(x + k, y, bw, h, c) + grain(x + k, y, bw, h, dark, rnd, 4.5, vertical=True)
            if seams:
                b += line(x + k, y, x + k, y + h, dark, 1.6, 0.7)
        else:
            b += rect(x, y + k, w, bw, c) + grain(x, y + k, w, bw, dark, rnd, 4.5)
            if seams:
                b += line(x, y + k, x + w, y + k, dark, 1.6, 0.7)
                j = rnd.uniform(0, 180)
                while j < w:
                    b += line(x + j, y + k, x + j, y + k + bw, dark, 1.4, 0.5)
                    j += rnd.uniform(160, 320)
        k += bw
    return b


def bricks(x, y, w, h, colours, mortar, rnd, bw=42.0, bh=18.0, op=1.0):
    """Courses of bricks (or stones) in varied tones, offset course to course."""
    b = rect(x, y, w, h, mortar, op=op)
    row = 0
    yy = y
    while yy < y + h:
        xx = x - (bw / 2 if row % 2 else 0)
        while xx < x + w:
            x0, x1 = max(x, xx + 1.5), min(x + w, xx + bw - 1.5)
            y1 = min(y + h, yy + bh - 1.5)
            if x1 > x0 + 2 and y1 > yy + 2:
                b += rect(x0, yy + 1.5, x1 - x0, y1 - yy - 1.5, rnd.choice(colours), 2, op=op)
            xx += bw
        yy += bh
        row += 1
    return b


def speckle(x, y, w, h, colours, rnd, n, r=(0.8, 2.2), op=(0.2, 0.5)):
    """Grit, dust and small marks."""
    return "".join(circle(x + rnd.uniform(0, w), y + rnd.uniform(0, h), rnd.uniform(*r), rnd.choice(colours),
                          op=rnd.uniform(*op)) for _ in range(n))


def leaves(x, y, w, h, colours, rnd, n, k=(5, 11)):
    """Foliage: many small leaves at every angle."""
    b = ""
    for _ in range(n):
        kk = rnd.uniform(*k)
        cx, cy = x + rnd.uniform(0, w), y + rnd.uniform(0, h)
        b += g(cx, cy, path("M0 %g Q %g 0 0 %g Q %g 0 0 %g Z" % (kk, kk * 0.6, -kk, -kk * 0.6, kk), rnd.choice(colours)),
               rnd.uniform(0, 360))
    return b


def weave(x, y, w, h, colour, rnd, step=6.0, op=0.18):
    """Cloth: a fine cross-hatch of threads."""
    b = ""
    k = 0.0
    while k < w + h:
        b += line(x + min(k, w), y + max(0, k - w), x + max(0, k - h), y + min(k, h), colour, 1, op)
        b += line(x + w - min(k, w), y + max(0, k - w), x + w - max(0, k - h), y + min(k, h), colour, 1, op)
        k += step
    return b


def cobbles(x, y, w, h, colours, dark, rnd, k=(12, 20)):
    """Cobblestones: rounded stones with dark joints."""
    b = rect(x, y, w, h, dark)
    yy = y
    while yy < y + h:
        s = rnd.uniform(*k) * (0.6 + 0.4 * (yy - y) / max(1, h))   # smaller towards the back
        xx = x + rnd.uniform(-s, 0)
        while xx < x + w:
            b += ellipse(xx + s * 0.5, yy + s * 0.3, s * rnd.uniform(0.42, 0.55), s * rnd.uniform(0.24, 0.32), rnd.choice(colours))
            xx += s * rnd.uniform(0.9, 1.1)
        yy += s * 0.55
    return b


# ---------------------------------------------------------------------------
# Scenes.  Each returns (defs, body, surfaces); a surface is (x0, x1, y) in
# SVG coordinates (y down): a line objects can stand on, or (x0, x1, y0, y1):
# a floor on which an object's foot may be anywhere between y0 and y1.


def lantern(cx, cy, gid, size=1.0):
    d, g = glow(gid, cx, cy + 10 * size, 70 * size, GOLD, 0.5)
    b = g + rect(cx - 9 * size, cy - 4 * size, 18 * size, 28 * size, GOLD, 4 * size, WOOD_DARK, 2 * size)
    b += rect(cx - 12 * size, cy - 10 * size, 24 * size, 7 * size, WOOD_DARK, 2)
    b += rect(cx - 12 * size, cy + 23 * size, 24 * size, 5 * size, WOOD_DARK, 2)
    return d, b


def crate(x, y, w, h, rnd):
    c = rnd.choice([WOOD, WOOD_LIGHT, "#8a5a33"])
    b = rect(x, y, w, h, c, 3, WOOD_DARK, 3)
    b += planks(x + 3, y + 3, w - 6, h - 6, [c, "#8a5a33", "#93633a"], WOOD_DARK, rnd, board=h / 4.0)
    b += line(x + 4, y + 4, x + w - 4, y + h - 4, WOOD_DARK, 3, 0.7)
    b += line(x + w - 4, y + 4, x + 4, y + h - 4, WOOD_DARK, 3, 0.7)
    return b


def barrel(x, y, w, h, rnd=None):
    b = rect(x, y, w, h, WOOD_LIGHT, w * 0.3, WOOD_DARK, 3)
    if rnd:
        for k in range(1, 6):
            b += line(x + w * k / 6, y + 4, x + w * k / 6, y + h - 4, WOOD_DARK, 1.4, 0.5)
        b += grain(x + 6, y + 6, w - 12, h - 12, WOOD_DARK, rnd, 4, vertical=True)
    for k in (0.2, 0.5, 0.8):
        b += line(x + 3, y + h * k, x + w - 3, y + h * k, "#5a5a66", 4)
    return b


def books_row(x0, x1, y, rnd, hmin=40, hmax=70):
    b = ""
    x = x0
    cols = [ROSE, TEAL, GOLD_DARK, LEAF, VIOLET, "#8c3b3b", "#3b5c8c", WOOD_LIGHT, DUSK]
    while x < x1 - 10:
        w = rnd.randint(10, 22)
        h = rnd.randint(hmin, hmax)
        if rnd.random() < 0.12:
            x += rnd.randint(20, 60)   # a gap on the shelf
            continue
        b += rect(x, y - h, w, h, rnd.choice(cols), 2, INK, 1.2)
        b += rect(x + 2, y - h + 8, w - 4, 3, CREAM, 0, op=0.6)
        x += w + 1
    return b


def scene_harbour(rnd):
    defs = lin("sky", 0, 0, 0, 330, [(0, NIGHT), (0.55, DUSK), (1, "#f0a35e")])
    defs += lin("sea", 0, 330, 0, 470, [(0, "#3f6e8c"), (1, "#1f3a55")])
    defs += lin("deck", 0, 470, 0, 688, [(0, WOOD_LIGHT), (1, WOOD_DARK)])
    b = rect(0, 0, 1480, 340, "url(#sky)")
    d, g = glow("sun", 980, 320, 220, "#ffd27a", 0.7)
    defs += d
    b += g + circle(980, 318, 46, "#ffe2a0", op=0.9)
    for i in range(40):
        b += circle(rnd.uniform(0, 1480), rnd.uniform(10, 200), rnd.uniform(1, 2.5), CREAM, op=rnd.uniform(0.3, 0.9))
    # far hills and the lighthouse
    b += path("M0 330 Q 200 250 420 300 T 860 290 T 1480 300 L1480 340 L0 340 Z", VIOLET, op=0.9)
    b += poly([(1250, 300), (1290, 300), (1282, 170), (1258, 170)], CREAM)
    b += rect(1250, 160, 40, 16, ROSE_DARK) + poly([(1246, 160), (1294, 160), (1270, 136)], ROSE_DARK)
    d, g = glow("lh", 1270, 168, 60, "#fff1b0", 0.8)
    defs += d
    b += g
    b += rect(0, 330, 1480, 140, "url(#sea)")
    for i in range(160):
        x = rnd.uniform(0, 1440)
        y = rnd.uniform(340, 465)
        b += line(x, y, x + rnd.uniform(20, 60), y, CREAM, 2, rnd.uniform(0.15, 0.45))
    # boat
    b += path("M860 420 L1180 420 L1140 470 L900 470 Z", ROSE_DARK, INK, 3)
    for k in range(1, 4):
        b += line(870 + k * 8, 420 + k * 12, 1170 - k * 8, 420 + k * 12, INK, 1.5, 0.5)
    b += rect(880, 410, 320, 12, WOOD, 3, INK, 2)
    b += line(1010, 410, 1010, 230, WOOD_DARK, 6)
    b += poly([(1016, 240), (1016, 395), (1120, 395)], CREAM, INK, 2)
    # deck: weathered boards, grit and puddles, darker towards the front
    b += planks(0, 470, 1480, 218, [WOOD_LIGHT, "#9a6a3c", "#8a5a33", "#946840"], WOOD_DARK, rnd, board=24)
    b += rect(0, 470, 1480, 218, "url(#deck)", op=0.45)
    b += speckle(0, 475, 1480, 210, [INK, CREAM, WOOD_DARK], rnd, 700, op=(0.15, 0.4))
    for i in range(7):
        b += ellipse(rnd.uniform(60, 1420), rnd.uniform(540, 670), rnd.uniform(40, 90), rnd.uniform(6, 12), "#2a3a55", 0.35)
    # the boat's hull boards
    # crates, barrels, a bench, nets and lamp posts
    b += crate(60, 420, 150, 110, rnd) + crate(210, 450, 110, 80, rnd) + crate(90, 330, 100, 90, rnd)
    b += barrel(350, 440, 70, 90, rnd) + barrel(430, 455, 64, 75, rnd)
    b += rect(560, 470, 240, 16, WOOD, 4, INK, 2) + grain(562, 472, 236, 12, WOOD_DARK, rnd, 3)
    b += rect(575, 486, 12, 44, WOOD_DARK) + rect(775, 486, 12, 44, WOOD_DARK)
    b += rect(1260, 440, 170, 12, WOOD, 3, INK, 2) + rect(1270, 452, 10, 78, WOOD_DARK) + rect(1410, 452, 10, 78, WOOD_DARK)
    for i in range(14):
        b += line(1260 + i * 12, 452, 1268 + i * 12, 530, CREAM, 1.5, 0.5)
    for lx in (520, 860, 1230):
        b += rect(lx - 5, 300, 10, 230, INK)
        d, g = lantern(lx, 290, "lt%d" % lx)
        defs += d
        b += g
    b += path("M0 560 Q 120 540 220 600 T 480 610", "none", CREAM, 5, 0.6)   # a rope
    b += ellipse(700, 640, 120, 18, INK, 0.25) + ellipse(1100, 650, 160, 20, INK, 0.25)
    # a jetty running along the water behind the crates
    for x in range(20, 560, 60):
        b += rect(x, 398, 10, 60, WOOD_DARK, 2, INK, 1)
    b += rect(0, 386, 560, 16, WOOD, 2, INK, 2) + grain(2, 388, 556, 12, WOOD_DARK, rnd, 3)
    # the fishmonger's stall: two shelves under an awning
    b += rect(596, 300, 12, 170, WOOD_DARK) + rect(812, 300, 12, 170, WOOD_DARK)
    b += planks(606, 306, 208, 164, ["#5a3a22", "#63412a", "#4e321e"], "#2a1a10", rnd, board=20, vertical=True)
    for y in (360, 420):
        b += rect(590, y, 240, 10, WOOD_LIGHT, 2, INK, 1.5) + grain(592, y + 1, 236, 8, WOOD_DARK, rnd, 3)
    stripes = ""
    for i in range(8):
        stripes += rect(580 + i * 32.5, 280, 32.5, 26, TEAL if i % 2 == 0 else CREAM, 0, INK, 1)
    b += stripes + weave(580, 280, 260, 26, INK, rnd, 5, 0.15)
    # a rack of shelves by the net, for the catch
    b += rect(1296, 300, 10, 140, WOOD_DARK) + rect(1452, 300, 10, 140, WOOD_DARK)
    for y in (330, 385):
        b += rect(1290, y, 178, 10, WOOD_LIGHT, 2, INK, 1.5) + grain(1292, y + 1, 174, 8, WOOD_DARK, rnd, 3)
    surfaces = [(70, 200, 420), (215, 315, 450), (95, 185, 330), (355, 415, 440), (435, 490, 455),
                (565, 795, 470), (1265, 1425, 440), (885, 1195, 410), (20, 540, 386),
                (600, 820, 360), (600, 820, 420), (1296, 1462, 330), (1296, 1462, 385), (40, 1440, 520, 684)]
    return defs, b, surfaces


def stall(x, y, w, h, colour, rnd):
    b = rect(x, y, w, h, WOOD, 4, INK, 2)
    stripes = ""
    n = 7
    for i in range(n):
        c = colour if i % 2 == 0 else CREAM
        stripes += path("M%g %g L%g %g L%g %g Q %g %g %g %g Z" % (
            x - 20 + i * (w + 40) / n, y - 90, x - 20 + (i + 1) * (w + 40) / n, y - 90,
            x - 20 + (i + 1) * (w + 40) / n, y - 40, x - 20 + (i + 0.5) * (w + 40) / n, y - 20,
            x - 20 + i * (w + 40) / n, y - 40), c, INK, 1.5)
    b += planks(x + 3, y + 3, w - 6, h - 6, [WOOD, "#86582f", "#6e4526"], WOOD_DARK, rnd, board=h / 3.0, vertical=True)
    stripes += weave(x - 20, y - 90, w + 40, 50, INK, rnd, 5, 0.12)
    b = rect(x + 6, y - 90, 10, h + 90, WOOD_DARK) + rect(x + w - 16, y - 90, 10, h + 90, WOOD_DARK) + b + stripes
    for i in range(int(w / 26)):
        b += circle(x + 14 + i * 26 + rnd.uniform(-3, 3), y - 6, rnd.uniform(8, 12),
                    rnd.choice([ROSE, GOLD, LEAF, "#e0703a"]), INK, 1)
    return b


def scene_market(rnd):
    defs = lin("sky", 0, 0, 0, 300, [(0, "#7fb3d5"), (1, "#f3e2c0")])
    defs += lin("ground", 0, 420, 0, 688, [(0, "#c9b08a"), (1, "#8c7456")])
    b = rect(0, 0, 1480, 430, "url(#sky)")
    for cx in (200, 620, 1100):
        b += ellipse(cx, 90, 90, 28, "#ffffff", 0.7) + ellipse(cx + 60, 75, 60, 24, "#ffffff", 0.7)
    # houses behind the square
    xs = 0
    while xs < 1480:
        w = rnd.randint(150, 230)
        h = rnd.randint(200, 300)
        c = rnd.choice(["#e8c79a", "#d9a98a", "#c9b8a0", "#e0cfa8"])
        b += rect(xs, 430 - h, w, h, c, 0, INK, 2)
        b += speckle(xs, 430 - h, w, h, [INK, "#ffffff", WOOD_DARK], rnd, int(w * h / 400), r=(1, 3), op=(0.06, 0.16))
        if rnd.random() < 0.5:
            b += bricks(xs + 4, 360, w - 8, 68, [c, "#c49a7a", "#b08a6a"], INK, rnd, 30, 12, op=0.35)
        b += poly([(xs - 10, 430 - h), (xs + w / 2, 430 - h - 70), (xs + w + 10, 430 - h)], ROSE_DARK, INK, 2)
        for wx in range(xs + 25, xs + w - 40, 55):
            for wy in range(430 - h + 30, 380, 70):
                b += rect(wx, wy, 30, 40, "#ffe7a8" if rnd.random() < 0.5 else "#5a6a8a", 2, INK, 2)
        xs += w
    # the shops' ledge and window boxes along the houses
    b += rect(0, 366, 1480, 14, WOOD, 2, INK, 2) + grain(2, 368, 1476, 10, WOOD_DARK, rnd, 3)
    for x in range(40, 1480, 190):
        b += rect(x, 250, 120, 12, WOOD_LIGHT, 2, INK, 1.5)
    b += cobbles(0, 420, 1480, 268, ["#c9b08a", "#b89c76", "#a88c68", "#d4bc96", "#9c8262"], "#6f5a42", rnd, (22, 34))
    b += rect(0, 420, 1480, 268, "url(#ground)", op=0.4)
    b += speckle(0, 425, 1480, 260, [INK, "#6f5a42", CREAM], rnd, 500, op=(0.15, 0.35))
    b += stall(60, 450, 330, 90, ROSE, rnd) + stall(560, 440, 360, 100, TEAL, rnd) + stall(1080, 455, 340, 90, GOLD, rnd)
    # a fountain in the middle back
    b += ellipse(740, 600, 130, 26, "#7c8aa0", 0.9) + rect(725, 520, 30, 80, "#9aa6b8") + ellipse(740, 520, 50, 12, "#aab8cc")
    for i in range(6):
        b += path("M740 515 Q %g 470 %g 520" % (740 + (i - 2.5) * 24, 740 + (i - 2.5) * 44), "none", "#d8ecff", 3, 0.7)
    b += crate(420, 560, 110, 70, rnd) + crate(950, 575, 100, 60, rnd)
    b += barrel(1300, 580, 70, 80, rnd)
    surfaces = [(70, 380, 450), (570, 910, 440), (1090, 1410, 455), (425, 525, 560), (955, 1045, 575),
                (1305, 1365, 580), (40, 1440, 480, 684), (620, 860, 600), (10, 1470, 366)]
    surfaces += [(x + 4, x + 116, 250) for x in range(40, 1480, 190) if x + 116 < 1470]
    return defs, b, surfaces


def scene_library(rnd):
    defs = lin("wall", 0, 0, 0, 688, [(0, "#4a3044"), (1, "#2a1c2c")])
    defs += lin("floor", 0, 560, 0, 688, [(0, "#6b4528"), (1, "#3b2414")])
    b = rect(0, 0, 1480, 688, "url(#wall)")
    for x in range(0, 1480, 36):                                       # striped wallpaper with a small motif
        b += rect(x, 0, 14, 560, "#5a3a54", op=0.35)
        for y in range(20, 560, 48):
            b += poly([(x + 25, y), (x + 30, y + 6), (x + 25, y + 12), (x + 20, y + 6)], GOLD_DARK, op=0.22)
    # two tall bookcases and a window between them
    surfaces = []
    for (x0, x1) in ((30, 560), (960, 1450)):
        b += rect(x0 - 14, 60, x1 - x0 + 28, 510, WOOD_DARK, 6, INK, 3)
        b += grain(x0 - 12, 62, x1 - x0 + 24, 506, "#2a1a10", rnd, 6, vertical=True)
        for k, y in enumerate((180, 300, 420, 540)):
            b += rect(x0, y - 110, x1 - x0, 110, "#2a1a14")
            b += books_row(x0 + 6, x1 - 6, y, rnd, 50, 95)
            b += rect(x0 - 8, y, x1 - x0 + 16, 12, WOOD_LIGHT, 2, INK, 2)
            surfaces.append((x0 + 10, x1 - 10, y))
    b += rect(640, 90, 240, 300, "#1c2a4e", 120, WOOD_DARK, 10)
    for i in range(18):
        b += circle(rnd.uniform(670, 850), rnd.uniform(120, 370), rnd.uniform(1, 2.4), CREAM, op=0.8)
    b += circle(800, 170, 26, "#fff3c8", op=0.9)
    b += planks(0, 560, 1480, 128, ["#6b4528", "#5e3c22", "#77502e"], "#2a1a10", rnd, board=18)
    b += rect(0, 560, 1480, 128, "url(#floor)", op=0.5)
    # reading desk with a candle glow and a carpet
    b += ellipse(760, 650, 330, 30, ROSE_DARK, 0.8) + ellipse(760, 650, 290, 22, GOLD_DARK, 0.5)
    b += weave(440, 622, 640, 56, INK, rnd, 5, 0.14)
    b += rect(590, 470, 340, 20, WOOD_LIGHT, 4, INK, 2) + rect(605, 490, 22, 120, WOOD_DARK) + rect(893, 490, 22, 120, WOOD_DARK)
    d, g = glow("cand", 880, 430, 150, GOLD, 0.45)
    defs += d
    b += g
    b += rect(600, 440, 120, 30, PARCHMENT, 2, INK, 1.5) + line(610, 450, 700, 450, INK, 1.5, 0.5)
    surfaces += [(600, 920, 470), (40, 1440, 610, 684)]
    return defs, b, surfaces


def flower(cx, cy, r, colour):
    b = ""
    for i in range(6):
        a = math.radians(i * 60)
        b += circle(cx + r * math.cos(a), cy + r * math.sin(a), r * 0.7, colour)
    return b + circle(cx, cy, r * 0.6, GOLD)


def scene_garden(rnd):
    defs = lin("sky", 0, 0, 0, 380, [(0, "#16203f"), (1, "#3e4f7a")])
    defs += lin("lawn", 0, 380, 0, 688, [(0, "#4e7a44"), (1, "#2e4a2a")])
    b = rect(0, 0, 1480, 400, "url(#sky)")
    d, g = glow("moon", 240, 110, 160, "#fff6d0", 0.5)
    defs += d
    b += g + circle(240, 110, 44, "#fff6d0")
    for i in range(70):
        b += circle(rnd.uniform(0, 1480), rnd.uniform(0, 330), rnd.uniform(0.8, 2.2), CREAM, op=rnd.uniform(0.4, 1))
    # greenhouse on the right
    b += rect(980, 150, 460, 270, "#9fd0c8", 6, CREAM, 6, 0.35)
    for k in range(1, 6):
        b += line(980 + k * 460 / 6, 150, 980 + k * 460 / 6, 420, CREAM, 5, 0.8)
    b += poly([(970, 150), (1210, 60), (1450, 150)], "#9fd0c8", CREAM, 6, 0.5)
    # potting shelves inside the greenhouse
    for y in (250, 345):
        b += rect(995, y, 430, 10, WOOD_LIGHT, 2, INK, 1.5)
    b += rect(0, 380, 1480, 308, "url(#lawn)")
    b += speckle(0, 420, 1480, 268, ["#2e4a2a", "#6c9a52", "#3e5e36", "#8a7a4a"], rnd, 900, r=(1.2, 3.2), op=(0.25, 0.55))
    b += leaves(0, 470, 1480, 218, ["#4e7a44", "#355c34", "#6c9a52", "#2e4a2a"], rnd, 900, (3, 7))
    # hedge, fence, pond, bench and flower beds
    b += path("M0 400 Q 60 330 130 380 T 260 370 T 400 380 T 540 370 T 680 385 T 820 375 L820 420 L0 420 Z", LEAF_DARK)
    b += leaves(0, 345, 820, 70, [LEAF, "#2e4a2a", "#4e7a44"], rnd, 500, (4, 9))
    for i in range(28):
        b += rect(20 + i * 34, 395, 14, 70, CREAM, 3, INK, 1.5)
    b += rect(0, 415, 960, 10, CREAM, 2, INK, 1.5) + rect(0, 445, 960, 10, CREAM, 2, INK, 1.5)
    b += ellipse(420, 560, 200, 50, "#2f5d8a", 0.9) + ellipse(420, 555, 170, 36, "#4b7fb0", 0.7)
    for i in range(5):
        b += ellipse(330 + i * 45, 560 + (i % 2) * 10, 18, 6, LEAF, 0.9)
    b += rect(860, 480, 220, 14, WOOD_LIGHT, 4, INK, 2) + rect(860, 440, 220, 12, WOOD_LIGHT, 4, INK, 2)
    b += rect(870, 494, 12, 50, WOOD_DARK) + rect(1058, 494, 12, 50, WOOD_DARK)
    for bx in (1150, 100):
        b += rect(bx, 520, 260, 50, WOOD, 4, INK, 2)
        for i in range(8):
            b += line(bx + 16 + i * 32, 520, bx + 16 + i * 32, 480, LEAF_DARK, 4)
            b += flower(bx + 16 + i * 32, 478, 9, rnd.choice([ROSE, "#e889c2", CREAM, "#b48ae8"]))
    for i in range(120):
        x = rnd.uniform(0, 1480)
        y = rnd.uniform(470, 688)
        b += line(x, y, x + rnd.uniform(-6, 6), y - rnd.uniform(8, 20), LEAF, 2, 0.6)
    for i in range(10):
        x, y = rnd.uniform(40, 1440), rnd.uniform(200, 640)
        d, g = glow("ff%d" % i, x, y, 24, "#e8ff9a", 0.7)
        defs += d
        b += g
    surfaces = [(105, 355, 520), (1155, 1405, 520), (865, 1075, 480), (995, 1425, 420),
                (40, 1440, 580, 684), (620, 1440, 540, 600), (40, 950, 470), (1005, 1415, 250), (1005, 1415, 345)]
    return defs, b, surfaces


def gear(cx, cy, r, teeth, colour, op=1.0):
    pts = []
    for i in range(teeth * 2):
        rr = r if i % 2 == 0 else r * 0.8
        a0 = math.radians(i * 180.0 / teeth)
        a1 = math.radians((i + 1) * 180.0 / teeth)
        pts += [(cx + rr * math.cos(a0), cy + rr * math.sin(a0)), (cx + rr * math.cos(a1), cy + rr * math.sin(a1))]
    return poly(pts, colour, INK, 2, op) + circle(cx, cy, r * 0.3, INK, op=op)


def scene_workshop(rnd):
    defs = lin("wall", 0, 0, 0, 688, [(0, "#5a4a3a"), (1, "#3a2e24")])
    defs += lin("bench", 0, 450, 0, 520, [(0, WOOD_LIGHT), (1, WOOD)])
    b = planks(0, 0, 1480, 688, ["#5a4a3a", "#54442f", "#60503e", "#4e3e30"], "#2a2018", rnd, board=64, vertical=True)
    b += rect(0, 0, 1480, 688, "url(#wall)", op=0.55)
    # pegboard with gears, a big wall clock, shelves
    b += rect(80, 90, 560, 250, "#8a6a48", 6, INK, 3)
    for i in range(10):
        for j in range(5):
            b += circle(105 + i * 55, 115 + j * 50, 4, INK, op=0.6)
    for i in range(9):
        b += gear(rnd.uniform(120, 600), rnd.uniform(120, 310), rnd.uniform(18, 40), rnd.randint(8, 12),
                  rnd.choice(["#b0a080", GOLD_DARK, "#8c8c9a"]), 0.9)
    b += circle(880, 180, 110, CREAM, WOOD_DARK, 14)
    for k in range(12):
        a = math.radians(k * 30)
        b += line(880 + 90 * math.cos(a), 180 + 90 * math.sin(a), 880 + 100 * math.cos(a), 180 + 100 * math.sin(a), INK, 5)
    b += line(880, 180, 880, 110, INK, 6) + line(880, 180, 935, 200, INK, 5) + circle(880, 180, 8, INK)
    for y in (170, 320):
        b += rect(1080, y, 360, 14, WOOD_LIGHT, 3, INK, 2)
        b += rect(1090, y + 14, 10, 24, WOOD_DARK) + rect(1420, y + 14, 10, 24, WOOD_DARK)
        for i in range(5):
            b += rect(1095 + i * 68, y - 40, 44, 40, rnd.choice(["#6a7a8a", "#8a5a3a", "#5a6a4a"]), 4, INK, 1.5, 0.55)
    # workbench with clutter
    b += rect(40, 450, 1000, 36, "url(#bench)", 4, INK, 3) + grain(44, 452, 992, 32, WOOD_DARK, rnd, 3.5)
    b += rect(60, 486, 30, 150, WOOD_DARK) + rect(990, 486, 30, 150, WOOD_DARK)
    b += rect(380, 486, 300, 110, WOOD, 4, INK, 2) + rect(380, 540, 300, 4, INK)
    # a low shelf under the bench, either side of the drawers
    b += rect(90, 560, 290, 12, WOOD_LIGHT, 3, INK, 2) + rect(680, 560, 310, 12, WOOD_LIGHT, 3, INK, 2)
    for i in range(40):
        x = rnd.uniform(60, 1010)
        b += rect(x, 440 - rnd.uniform(0, 6), rnd.uniform(6, 18), rnd.uniform(4, 10),
                  rnd.choice(["#8c8c9a", GOLD_DARK, WOOD_DARK, "#b0a080"]), 1, op=0.8)
    d, g = glow("lamp", 700, 330, 260, GOLD, 0.35)
    defs += d
    b += g + path("M640 250 L760 250 L730 200 L670 200 Z", TEAL, INK, 2) + line(700, 0, 700, 200, INK, 4)
    b += planks(0, 620, 1480, 68, ["#2e241c", "#3a2e22", "#33281e"], "#120e0a", rnd, board=14)
    b += speckle(0, 622, 1480, 66, [GOLD_DARK, "#8c8c9a", CREAM], rnd, 260, r=(0.6, 1.6), op=(0.2, 0.5))
    b += rect(1100, 520, 300, 100, "#6a5040", 6, INK, 2) + grain(1104, 524, 292, 92, WOOD_DARK, rnd, 5)
    # the pegboard holds things on its hooks
    surfaces = [(50, 1030, 450), (1090, 1430, 170), (1090, 1430, 320), (1105, 1395, 520),
                (40, 1440, 610, 684), (120, 370, 630), (700, 1080, 630), (90, 630, 170, 330),
                (100, 370, 560), (690, 980, 560)]
    return defs, b, surfaces


def scene_lighthouse(rnd):
    defs = lin("wall", 0, 0, 0, 688, [(0, "#3a4a6a"), (1, "#1e2640")])
    defs += rad("sky", 740, 260, 420, [(0, "#2c3e72"), (1, "#101830")])
    b = rect(0, 0, 1480, 688, "url(#wall)")
    b += bricks(0, 0, 1480, 470, ["#3a4a6a", "#34425f", "#415275", "#2e3b57"], "#1e2640", rnd, 56, 26, op=0.55)
    # round gallery windows looking at the night sea
    for wx in (170, 740, 1310):
        b += rect(wx - 150, 80, 300, 300, "url(#sky)", 150, CREAM, 10)
        for i in range(14):
            b += circle(wx + rnd.uniform(-120, 120), rnd.uniform(110, 260), rnd.uniform(1, 2.5), CREAM, op=0.9)
        b += rect(wx - 140, 300, 280, 70, "#20406a", 0, op=0.8)
        b += line(wx, 80, wx, 380, CREAM, 8) + line(wx - 150, 230, wx + 150, 230, CREAM, 8)
    # the great lamp
    d, g = glow("beam", 740, 260, 330, "#fff1b0", 0.55)
    defs += d
    b += g + circle(740, 260, 70, "#fff3c8", GOLD_DARK, 10)
    for k in range(8):
        a = math.radians(k * 45)
        b += line(740 + 70 * math.cos(a), 260 + 70 * math.sin(a), 740 + 92 * math.cos(a), 260 + 92 * math.sin(a), GOLD_DARK, 6)
    b += rect(680, 340, 120, 120, "#4a5a7a", 8, INK, 3)
    # floor, railing, desks and shelves
    b += planks(0, 470, 1480, 218, ["#3a3244", "#342c3e", "#40384a"], "#1c1826", rnd, board=20)
    b += ellipse(740, 600, 600, 60, "#4a3e54", 0.6)
    # a round rug with a compass rose
    b += ellipse(740, 610, 420, 52, ROSE_DARK, 0.8) + ellipse(740, 610, 380, 44, "#5a3a5a", 0.9)
    for k in range(9):
        b += '<ellipse cx="740" cy="610" rx="%g" ry="%g" fill="none" stroke="%s" stroke-width="1.5" opacity="0.3"/>' % (
            60 + k * 38, 8 + k * 4.2, GOLD_DARK if k % 2 else CREAM)
    b += weave(330, 560, 820, 100, INK, rnd, 6, 0.12)
    b += poly([(740, 570), (760, 610), (740, 650), (720, 610)], GOLD_DARK, op=0.7) + poly([(640, 610), (740, 600), (840, 610), (740, 620)], GOLD_DARK, op=0.7)
    for i in range(30):
        b += rect(i * 50, 440, 8, 40, GOLD_DARK) 
    b += rect(0, 436, 1480, 10, GOLD_DARK, 3, INK, 1.5)
    b += rect(80, 520, 300, 18, WOOD_LIGHT, 4, INK, 2) + rect(95, 538, 16, 90, WOOD_DARK) + rect(349, 538, 16, 90, WOOD_DARK)
    b += rect(1100, 520, 300, 18, WOOD_LIGHT, 4, INK, 2) + rect(1115, 538, 16, 90, WOOD_DARK) + rect(1369, 538, 16, 90, WOOD_DARK)
    b += ellipse(230, 515, 70, 10, PARCHMENT, 0.8)
    for i in range(8):
        b += circle(1140 + i * 30, 510, 6, rnd.choice([GOLD, ROSE, TEAL_LIGHT]), INK, 1)
    b += rect(470, 540, 150, 90, "#5a4a6a", 6, INK, 2) + rect(860, 550, 150, 80, "#5a4a6a", 6, INK, 2)
    for i in range(12):
        x, y = rnd.uniform(30, 1450), rnd.uniform(480, 680)
        b += rect(x, y, rnd.uniform(10, 30), rnd.uniform(4, 12), rnd.choice([GOLD_DARK, PARCHMENT, "#6a7a9a"]), 2, op=0.6)
    # wall shelves between the windows
    for x0, x1 in ((336, 574), (906, 1144)):
        b += rect(x0 + 6, 120, 8, 220, WOOD_DARK) + rect(x1 - 14, 120, 8, 220, WOOD_DARK)
        for y in (210, 320):
            b += rect(x0, y, x1 - x0, 10, WOOD_LIGHT, 2, INK, 1.5) + grain(x0 + 2, y + 1, x1 - x0 - 4, 8, WOOD_DARK, rnd, 3)
    surfaces = [(90, 370, 520), (1110, 1390, 520), (475, 615, 540), (865, 1005, 550), (690, 790, 340),
                (40, 1440, 540, 684), (40, 1440, 560, 684), (60, 560, 436), (1000, 1180, 436),
                (340, 570, 210), (340, 570, 320), (910, 1140, 210), (910, 1140, 320)]
    return defs, b, surfaces


# ---------------------------------------------------------------------------
# Scenery that is not to be found.  Props are drawn into the location
# picture; the clutter is emoji, as the objects are (CLUTTER below); the
# foreground is a picture of its own, drawn above the objects (shelf edges,
# foliage, railings, stacked goods), so objects sit in and behind things.
# Items are drawn around the origin and placed with g(). No scenery copies
# an object of its location (a decoy a player takes for a listed object).


def g(x, y, body, rot=0, s=1.0):
    return '<g transform="translate(%g %g) rotate(%g) scale(%g)">%s</g>' % (x, y, rot, s, body)


def rope_coil(k, colour=CREAM):
    b = ellipse(0, 0, k, k * 0.45, WOOD_DARK, 0.35)
    for i in range(4):
        r = k * (1 - i * 0.22)
        b += '<ellipse cx="0" cy="%g" rx="%g" ry="%g" fill="none" stroke="%s" stroke-width="%g"/>' % (
            -i * k * 0.08, r, r * 0.42, colour, k * 0.14)
    return b


def box(w, h, colour, lid=INK):
    return rect(-w / 2, -h, w, h, colour, 3, lid, 2) + line(-w / 2 + 4, -h + 6, w / 2 - 4, -h + 6, lid, 2, 0.5)


def gull(k):
    return path("M%g 0 Q %g %g 0 0 Q %g %g %g 0" % (-k, -k / 2, -k * 0.6, k / 2, -k * 0.6, k), "none", CREAM, k * 0.18)


def oar(n):
    return rect(-3, -n, 6, n * 0.75, WOOD_LIGHT, 3, INK, 1.2) + ellipse(0, -n * 0.12, 9, n * 0.16, WOOD_LIGHT)


def jar(k, colour, lid=GOLD_DARK):
    return (rect(-k * 0.6, -k * 1.4, k * 1.2, k * 1.4, colour, k * 0.3, INK, 1.5, 0.92) + rect(-k * 0.65, -k * 1.6, k * 1.3, k * 0.28, lid, 2, INK, 1)
            + rect(-k * 0.4, -k * 1.0, k * 0.25, k * 0.6, CREAM, 2, op=0.3))


def sack(k, colour="#b89a6a"):
    return (path("M%g 0 Q %g %g %g %g L%g %g Q %g %g %g 0 Z" % (-k, -k * 1.2, -k, -k * 0.5, -k * 1.7, k * 0.5, -k * 1.7, k * 1.2, -k, k), colour, INK, 2)
            + line(-k * 0.5, -k * 1.6, k * 0.5, -k * 1.6, WOOD_DARK, 3))


def basket(w, h, colour=WOOD_LIGHT):
    b = path("M%g %g L%g %g L%g 0 L%g 0 Z" % (-w / 2, -h, w / 2, -h, w * 0.4, -w * 0.4), colour, INK, 2)
    for i in range(1, 4):
        y = -h + i * h / 4
        b += line(-w / 2 + 4, y, w / 2 - 4, y, WOOD_DARK, 2, 0.6)
    return b


def books(n, rnd, k=1.0):
    b, y = "", 0
    cols = [ROSE, TEAL, GOLD_DARK, LEAF, VIOLET, "#8c3b3b", "#3b5c8c", DUSK]
    for i in range(n):
        w, h = rnd.uniform(50, 70) * k, rnd.uniform(10, 15) * k
        dx = rnd.uniform(-6, 6) * k
        b += rect(dx - w / 2, y - h, w, h, rnd.choice(cols), 2, INK, 1.2) + rect(dx - w / 2 + 3, y - h + 3, w - 8, 3, CREAM, 0, op=0.5)
        y -= h
    return b


def candle(k, lit=True):
    b = rect(-k * 0.25, -k * 1.5, k * 0.5, k * 1.5, CREAM, 2, INK, 1) + ellipse(0, 0, k * 0.6, k * 0.18, GOLD_DARK)
    if lit:
        b += ellipse(0, -k * 1.75, k * 0.14, k * 0.28, GOLD)
    return b


def leaf(k, colour):
    return path("M0 %g Q %g 0 0 %g Q %g 0 0 %g Z" % (k, k * 0.7, -k, -k * 0.7, k), colour, INK, 1) + line(0, k, 0, -k * 0.8, INK, 1, 0.5)


def chest(w, h):
    return (rect(-w / 2, -h, w, h, WOOD, 6, INK, 2) + rect(-w / 2, -h, w, h * 0.35, WOOD_LIGHT, 6, INK, 2)
            + rect(-w * 0.08, -h * 0.75, w * 0.16, h * 0.25, GOLD_DARK, 2, INK, 1))


def bush(cx, cy, r, colour, rnd, dark=LEAF_DARK):
    b = ""
    for i in range(9):
        a = rnd.uniform(math.pi, 2 * math.pi)
        d = rnd.uniform(0.2, 0.75) * r
        b += circle(cx + d * math.cos(a) * 1.3, cy + d * math.sin(a) * 0.8, r * rnd.uniform(0.35, 0.55), rnd.choice([colour, dark]), INK, 1)
    return b


def grass_tuft(cx, cy, h, colour, rnd):
    b = ""
    for i in range(7):
        x = cx + rnd.uniform(-h * 0.3, h * 0.3)
        tip = x + rnd.uniform(-h * 0.35, h * 0.35)
        b += path("M%g %g Q %g %g %g %g Q %g %g %g %g Z" % (x - 3, cy, x, cy - h * 0.5, tip, cy - h * rnd.uniform(0.7, 1.0),
                                                              x + 2, cy - h * 0.4, x + 4, cy), colour, INK, 0.8)
    return b


def balusters(x0, x1, y_top, y_bot, step, colour, rail_h=12):
    b = ""
    x = x0
    while x <= x1:
        b += rect(x - 5, y_top, 10, y_bot - y_top, colour, 4, INK, 1.5)
        x += step
    return b + rect(x0 - 20, y_top - rail_h, x1 - x0 + 40, rail_h, colour, 4, INK, 2)


def props_harbour(rnd):
    # Scenery that is not to be found: gulls on the lamps, oars, a chain.
    b = ""
    for x, y in ((520, 298), (860, 298), (1230, 298)):
        b += g(x, y - 8, gull(12))
    b += g(330, 540, oar(90), 14) + g(1245, 530, oar(80), -10)
    for i in range(9):
        b += '<ellipse cx="%g" cy="%g" rx="7" ry="4" fill="none" stroke="#5a5a66" stroke-width="3"/>' % (140 + i * 13, 645 + (i % 2) * 3)
    return b

def front_harbour(rnd):
    # A gentle first location: a few low things in front.
    b = g(1340, 688, rope_coil(46)) + g(70, 688, box(150, 70, WOOD)) + g(190, 688, box(90, 46, WOOD_LIGHT))
    for x in (430, 1010):
        b += rect(x - 22, 630, 44, 58, "#3a3440", 8, INK, 2) + rect(x - 28, 624, 56, 14, "#4a4450", 5, INK, 2)
    b += rect(876, 402, 328, 14, WOOD, 3, INK, 2)                      # the boat's gunwale
    b += path("M560 466 L800 466 L800 480 L560 480 Z", WOOD, INK, 2)      # the bench's edge
    for i in range(9):                                                 # the net hangs over the rack
        b += line(1262 + i * 19, 452, 1270 + i * 19, 520, CREAM, 1.6, 0.55)
    b += path("M1258 470 Q 1340 500 1428 470", "none", CREAM, 2, 0.55) + path("M1258 495 Q 1340 525 1428 495", "none", CREAM, 2, 0.55)
    b += rect(56, 412, 158, 16, WOOD_DARK, 3, INK, 2)                  # crate lids
    return "", b


def props_market(rnd):
    return ""

def front_market(rnd):
    b = ""
    # awning fringes over the counters, crates of produce at the counters' front
    for x, y, w, colour in ((60, 450, 330, ROSE), (560, 440, 360, TEAL), (1080, 455, 340, GOLD)):
        n = 9
        for i in range(n):
            x0 = x - 20 + i * (w + 40) / n
            x1 = x0 + (w + 40) / n
            b += path("M%g %g L%g %g L%g %g Q %g %g %g %g Z" % (x0, y - 58, x1, y - 58, x1, y - 44, (x0 + x1) / 2, y - 22, x0, y - 44),
                      colour if i % 2 == 0 else CREAM, INK, 1.5)
        for i in range(int(w / 110)):
            cx = x + 50 + i * 110 + rnd.uniform(-10, 10)
            b += g(cx, y + 6, box(64, 22, rnd.choice([WOOD_LIGHT, WOOD])))
            for j in range(4):
                b += circle(cx - 21 + j * 14, y - 16, 7, rnd.choice([ROSE, GOLD, LEAF, "#e0703a"]), INK, 1)
    b += g(140, 688, basket(150, 70)) + g(1380, 688, sack(50)) + g(760, 688, basket(130, 54))
    b += g(1000, 688, box(110, 48, WOOD))
    return "", b


def props_library(rnd):
    return ""

def front_library(rnd):
    b = ""
    # a lip along every shelf's front edge
    for (x0, x1) in ((30, 560), (960, 1450)):
        for y in (180, 300, 420, 540):
            b += rect(x0 - 8, y - 14, x1 - x0 + 16, 16, WOOD_LIGHT, 2, INK, 2)
    # a ladder leaning on the right bookcase
    b += line(1090, 688, 1190, 60, WOOD, 12) + line(1180, 688, 1280, 60, WOOD, 12)
    for k in range(1, 11):
        t = k / 11
        b += line(1090 + 100 * t, 688 - 628 * t, 1180 + 100 * t, 688 - 628 * t, WOOD, 8)
    # the desk's front, a chair back and books stacked on the floor
    b += rect(585, 468, 350, 22, WOOD, 4, INK, 2)
    b += rect(700, 560, 120, 128, WOOD_DARK, 10, INK, 3) + rect(720, 580, 80, 90, "#6b2b2b", 8, INK, 2)
    b += g(300, 688, books(5, rnd, 1.4)) + g(420, 688, books(3, rnd, 1.2)) + g(1380, 688, books(4, rnd, 1.3))
    b += g(60, 688, candle(22, True))
    return "", b


def props_garden(rnd):
    # a watering can and a rake
    b = g(600, 560, path("M-20 0 L-16 -30 L16 -30 L20 0 Z", "#6a8aa0", INK, 2) + line(18, -22, 40, -40, "#6a8aa0", 5))
    b += g(1120, 640, line(0, 0, 80, -140, WOOD_LIGHT, 5) + rect(60, -160, 50, 10, "#7a7a88", 2, INK, 1), 0)
    return b

def front_garden(rnd):
    b = ""
    for cx in (60, 330, 610, 900, 1180, 1430):
        b += bush(cx + rnd.uniform(-30, 30), 700, rnd.uniform(70, 95), LEAF, rnd)
    for i in range(22):
        b += grass_tuft(rnd.uniform(20, 1460), rnd.uniform(560, 660), rnd.uniform(30, 46), rnd.choice([LEAF, "#6c9a52"]), rnd)
    # flower stems and leaves in front of the beds, the bench's front rail
    for bx in (1150, 100):
        for i in range(8):
            b += g(bx + 16 + i * 32 + 10, 520, leaf(14, LEAF_DARK), rnd.uniform(-30, 30))
        b += rect(bx, 510, 260, 14, WOOD, 3, INK, 2)
    b += rect(860, 470, 220, 14, WOOD_LIGHT, 4, INK, 2)
    # ivy hanging from the top corners
    for x0, d in ((0, 1), (1480, -1)):
        b += path("M%g 90 Q %g 200 %g 330 T %g 460" % (x0, x0 + d * 90, x0 + d * 40, x0 + d * 70), "none", LEAF_DARK, 6)
        for i in range(9):
            t = i / 8.0
            b += g(x0 + d * (30 + 40 * math.sin(t * 6)), 100 + t * 350, leaf(24, rnd.choice([LEAF, LEAF_DARK])), d * rnd.uniform(20, 70))
    return "", b


def props_workshop(rnd):
    return ""

def front_workshop(rnd):
    b = rect(36, 440, 1008, 16, WOOD_LIGHT, 4, INK, 2)                 # the bench's front edge
    for y in (170, 320):
        b += rect(1076, y - 12, 368, 14, WOOD_LIGHT, 3, INK, 2)          # shelf lips
    b += g(250, 456, rect(-40, -56, 80, 56, "#6a6a78", 6, INK, 2) + rect(-60, -70, 120, 16, "#7a7a88", 4, INK, 2))  # a vice
    for x in (560, 820):
        b += g(x, 452, jar(20, "#8aa0a8", "#6a6a78"))
    b += g(960, 452, gear(0, -30, 34, 12, GOLD_DARK))
    b += g(1250, 688, chest(260, 90)) + g(140, 688, box(200, 60, "#5a4030"))
    b += g(720, 688, rope_coil(40, "#b0a080"))
    return "", b


def props_lighthouse(rnd):
    # a cabinet under the window and a low chest of drawers
    b = rect(1180, 380, 220, 56, "#4a3a5a", 6, INK, 2) + rect(1190, 392, 60, 36, "#3a2e4a", 4) + rect(1260, 392, 60, 36, "#3a2e4a", 4) + rect(1330, 392, 60, 36, "#3a2e4a", 4)
    b += rect(120, 600, 260, 22, "#4a3a5a", 6, INK, 2) + rect(130, 622, 16, 50, WOOD_DARK) + rect(354, 622, 16, 50, WOOD_DARK)
    return b

def front_lighthouse(rnd):
    b = balusters(40, 1440, 628, 688, 56, GOLD_DARK)                  # the stair's railing in front
    b += rect(76, 512, 308, 14, WOOD_LIGHT, 4, INK, 2) + rect(1096, 512, 308, 14, WOOD_LIGHT, 4, INK, 2)  # desk edges
    b += rect(466, 532, 158, 12, "#6a5a7a", 4, INK, 2) + rect(856, 542, 158, 12, "#6a5a7a", 4, INK, 2)
    # curtains at the sides
    for x, d in ((0, 1), (1480, -1)):
        pts = [(x, 60), (x + d * 90, 60), (x + d * 50, 300), (x + d * 80, 470), (x, 470)]
        b += poly(pts, ROSE_DARK, INK, 2) + line(x + d * 30, 60, x + d * 25, 460, "#7a3a36", 4, 0.7)
    b += g(620, 688, chest(150, 60)) + g(900, 688, rope_coil(36, CREAM))
    return "", b



# ---------------------------------------------------------------------------
# Locations and their objects: (node name, code point, English, Russian).

LOCATIONS = [
    ("harbour", scene_harbour, "Lantern Harbour", "Гавань фонарей", [
        ("anchor", "2693", "Anchor", "Якорь"), ("fish", "1F41F", "Fish", "Рыбка"), ("crab", "1F980", "Crab", "Краб"),
        ("shell", "1F41A", "Shell", "Ракушка"), ("paper_lantern", "1F3EE", "Paper lantern", "Бумажный фонарик"),
        ("fishing_rod", "1F3A3", "Fishing rod", "Удочка"), ("octopus", "1F419", "Octopus", "Осьминог"),
        ("toy_boat", "26F5", "Toy boat", "Кораблик"), ("bucket", "1FAA3", "Bucket", "Ведро"),
        ("umbrella", "2602", "Umbrella", "Зонт"), ("sea_map", "1F5FA", "Map", "Карта"),
        ("bird", "1F426", "Bird", "Птица"), ("life_ring", "1F6DF", "Life ring", "Спасательный круг"),
        ("knot", "1FAA2", "Rope knot", "Узел"), ("tropical_fish", "1F420", "Striped fish", "Полосатая рыбка"),
        ("whale", "1F433", "Whale toy", "Китёнок"),
        ("squid", "1F991", "Squid", "Кальмар"), ("hook", "1FA9D", "Hook", "Крюк"),
        ("blowfish", "1F421", "Blowfish", "Рыба-ёж"), ("seal", "1F9AD", "Seal", "Тюлень"),
        ("lobster", "1F99E", "Lobster", "Омар"), ("turtle", "1F422", "Turtle", "Черепаха"),
        ("coral", "1FAB8", "Coral", "Коралл"), ("torch", "1F526", "Torch", "Фонарик")]),
    ("market", scene_market, "Market Square", "Рыночная площадь", [
        ("apple", "1F34E", "Apple", "Яблоко"), ("pear", "1F350", "Pear", "Груша"), ("cheese", "1F9C0", "Cheese", "Сыр"),
        ("baguette", "1F956", "Baguette", "Багет"), ("carrot", "1F955", "Carrot", "Морковь"), ("grapes", "1F347", "Grapes", "Виноград"),
        ("watermelon", "1F349", "Watermelon", "Арбуз"), ("chicken_leg", "1F357", "Chicken leg", "Куриная ножка"),
        ("basket", "1F9FA", "Basket", "Корзина"), ("top_hat", "1F3A9", "Top hat", "Цилиндр"),
        ("teapot", "1FAD6", "Teapot", "Чайник"), ("honey", "1F36F", "Honey pot", "Горшок мёда"),
        ("bouquet", "1F490", "Bouquet", "Букет"), ("lollipop", "1F36D", "Lollipop", "Леденец"),
        ("cherries", "1F352", "Cherries", "Вишни"), ("pretzel", "1F968", "Pretzel", "Крендель"),
        ("aubergine", "1F346", "Aubergine", "Баклажан"), ("corn", "1F33D", "Corn", "Кукуруза"),
        ("garlic", "1F9C4", "Garlic", "Чеснок"), ("croissant", "1F950", "Croissant", "Круассан"),
        ("pineapple", "1F34D", "Pineapple", "Ананас"), ("ice_cream", "1F366", "Ice cream", "Мороженое"),
        ("banana", "1F34C", "Banana", "Банан"), ("spoon", "1F944", "Spoon", "Ложка")]),
    ("library", scene_library, "Old Library", "Старая библиотека", [
        ("books", "1F4DA", "Books", "Книги"), ("scroll_paper", "1F4DC", "Scroll", "Свиток"),
        ("feather", "1FAB6", "Feather", "Перо"), ("candle", "1F56F", "Candle", "Свеча"),
        ("globe", "1F310", "Globe", "Глобус"), ("magnifier", "1F50D", "Magnifier", "Лупа"),
        ("old_key", "1F5DD", "Old key", "Старый ключ"), ("hourglass", "23F3", "Hourglass", "Песочные часы"),
        ("glasses", "1F453", "Glasses", "Очки"), ("scarf", "1F9E3", "Scarf", "Шарф"),
        ("owl", "1F989", "Owl", "Сова"), ("bookmark", "1F516", "Bookmark", "Закладка"),
        ("pencil", "270F", "Pencil", "Карандаш"), ("alembic", "2697", "Alembic", "Колба"),
        ("chair", "1FA91", "Chair", "Стул"), ("bell", "1F514", "Bell", "Колокольчик"),
        ("fountain_pen", "1F58B", "Fountain pen", "Перьевая ручка"), ("paperclip", "1F4CE", "Paper clip", "Скрепка"),
        ("abacus", "1F9EE", "Abacus", "Счёты"), ("post_horn", "1F4EF", "Post horn", "Почтовый рожок"),
        ("student_cap", "1F393", "Student cap", "Шапочка выпускника"), ("amphora", "1F3FA", "Amphora", "Амфора"),
        ("mouse", "1F42D", "Mouse", "Мышка"), ("set_square", "1F4D0", "Set square", "Угольник")]),
    ("garden", scene_garden, "Moonlit Garden", "Лунный сад", [
        ("butterfly", "1F98B", "Butterfly", "Бабочка"), ("snail", "1F40C", "Snail", "Улитка"),
        ("ladybug", "1F41E", "Ladybug", "Божья коровка"), ("tulip", "1F337", "Tulip", "Тюльпан"),
        ("sunflower", "1F33B", "Sunflower", "Подсолнух"), ("potted_plant", "1FAB4", "Potted plant", "Цветок в горшке"),
        ("frog", "1F438", "Frog", "Лягушка"), ("bee", "1F41D", "Bee", "Пчела"), ("rose", "1F339", "Rose", "Роза"),
        ("ant", "1F41C", "Ant", "Муравей"), ("maple_leaf", "1F341", "Maple leaf", "Кленовый лист"),
        ("cat", "1F408", "Cat", "Кошка"), ("hedgehog", "1F994", "Hedgehog", "Ёжик"),
        ("strawberry", "1F353", "Strawberry", "Клубника"), ("dog", "1F415", "Dog", "Собака"),
        ("cactus", "1F335", "Cactus", "Кактус"),
        ("caterpillar", "1F41B", "Caterpillar", "Гусеница"), ("rabbit", "1F407", "Rabbit", "Кролик"),
        ("cricket", "1F997", "Cricket", "Сверчок"), ("spider", "1F577", "Spider", "Паук"),
        ("mushroom", "1F344", "Mushroom", "Гриб"), ("bat", "1F987", "Bat", "Летучая мышь"),
        ("squirrel", "1F43F", "Squirrel", "Белка"), ("worm", "1FAB1", "Worm", "Червяк")]),
    ("workshop", scene_workshop, "Clockmaker's Workshop", "Мастерская часовщика", [
        ("gear", "2699", "Gear", "Шестерёнка"), ("hammer", "1F528", "Hammer", "Молоток"),
        ("wrench", "1F527", "Wrench", "Гаечный ключ"), ("screwdriver", "1FA9B", "Screwdriver", "Отвёртка"),
        ("nut_and_bolt", "1F529", "Nut and bolt", "Гайка с болтом"), ("mantel_clock", "1F570", "Mantel clock", "Каминные часы"),
        ("magnet", "1F9F2", "Magnet", "Магнит"), ("plug", "1F50C", "Plug", "Штепсель"),
        ("light_bulb", "1F4A1", "Light bulb", "Лампочка"), ("scissors", "2702", "Scissors", "Ножницы"),
        ("paintbrush", "1F58C", "Paintbrush", "Кисть"), ("ruler", "1F4CF", "Ruler", "Линейка"),
        ("ladder", "1FA9C", "Stepladder", "Стремянка"), ("robot", "1F916", "Wind-up robot", "Заводной робот"),
        ("teddy_bear", "1F9F8", "Teddy bear", "Плюшевый мишка"), ("saw", "1FA9A", "Saw", "Пила"),
        ("pick", "26CF", "Pick", "Кирка"), ("clamp", "1F5DC", "Clamp", "Струбцина"),
        ("axe", "1FA93", "Axe", "Топор"), ("scales", "2696", "Scales", "Весы"),
        ("microscope", "1F52C", "Microscope", "Микроскоп"), ("stopwatch", "23F1", "Stopwatch", "Секундомер"),
        ("needle", "1FAA1", "Needle", "Иголка"), ("palette", "1F3A8", "Palette", "Палитра")]),
    ("lighthouse", scene_lighthouse, "Lighthouse Gallery", "Галерея маяка", [
        ("telescope", "1F52D", "Telescope", "Телескоп"), ("moon", "1F319", "Moon charm", "Месяц"),
        ("rocket", "1F680", "Rocket", "Ракета"), ("service_bell", "1F6CE", "Service bell", "Звонок"),
        ("oil_lamp", "1FA94", "Oil lamp", "Масляная лампа"), ("kite", "1FA81", "Kite", "Воздушный змей"),
        ("parrot", "1F99C", "Parrot", "Попугай"), ("trophy", "1F3C6", "Trophy", "Кубок"),
        ("mirror", "1FA9E", "Mirror", "Зеркало"), ("violin", "1F3BB", "Violin", "Скрипка"),
        ("trumpet", "1F3BA", "Trumpet", "Труба"), ("drum", "1F941", "Drum", "Барабан"),
        ("chess_pawn", "265F", "Chess pawn", "Пешка"), ("dice", "1F3B2", "Die", "Игральный кубик"),
        ("ring", "1F48D", "Ring", "Кольцо"), ("comet", "2604", "Comet", "Комета"),
        ("saxophone", "1F3B7", "Saxophone", "Саксофон"), ("accordion", "1FA97", "Accordion", "Аккордеон"),
        ("banjo", "1FA95", "Banjo", "Банджо"), ("masks", "1F3AD", "Theatre masks", "Театральные маски"),
        ("magic_wand", "1FA84", "Magic wand", "Волшебная палочка"), ("planet", "1FA90", "Planet", "Планета"),
        ("puzzle", "1F9E9", "Puzzle piece", "Кусочек пазла"), ("skittles", "1F3B3", "Skittles", "Кегли")]),
]

# The interface covers the top strip of the frame (clock, zoom and exit
# buttons, progress bar): no object is placed under it.
TOP_RESERVED = 90


# The game's controls over the frame, in frame units with y up: the clock,
# the zoom button, the exit, the compass, the watch and the progress bar, as
# the validator measures them from common/1480x688_.csb and
# common/interface_1.csb (reach::controlsOverGameFrame).
CONTROLS = [(630, 603, 850, 673), (1132, 492, 1228, 588), (250, 586, 334, 670), (363.25, 581.25, 456.75, 674.75),
            (483.25, 581.25, 576.75, 674.75), (930, 609, 1250, 677)]
# The screen shapes the game is made for (core/GameFacts.h), as the part of
# the frame each shows at the smallest zoom: the fixed height shows all of
# it up, 768 * width / height of the design width across, centred.
SCREENS = [(960, 640), (1024, 768), (1480, 768), (2048, 1024)]


def shown_part(w, h):
    visible = 768.0 * w / h
    offset = (visible - FRAME_W) / 2.0
    return max(0.0, -offset), min(float(FRAME_W), visible - offset)


def reachable(box):
    """Whether the game can bring a placement's box (SVG units, y down)
    wholly onto every screen shape at the smallest zoom clear of the
    controls: the picture pans across by as much as the screen hides of the
    frame, never up or down at that zoom."""
    x0, x1 = box[0], box[2]
    fy0, fy1 = FRAME_H - box[3], FRAME_H - box[1]
    for w, h in SCREENS:
        left, right = shown_part(w, h)
        lo, hi = max(-(FRAME_W - right), left - x0), min(left, right - x1)
        if lo > hi:
            return False
        blocked = [(c[0] - x1, c[2] - x0) for c in CONTROLS if fy0 < c[3] and c[1] < fy1]
        candidates = [lo, hi] + [v for b in blocked for v in b if lo <= v <= hi]
        if not any(all(not (b[0] < p < b[1]) for b in blocked) for p in candidates):
            return False
    return True


# How each location hides its objects, from the gentle first one to the
# last, in the order of the menu:
#   props, front   scenery drawn into the picture, and the foreground;
#   size           the long side of the objects (design units);
#   grade          how far objects and clutter take the scene's colours:
#                  (pull of hue to the scene's key colour, share of their
#                  own saturation kept, share of their lightness range kept);
#   clutter        items of clutter (emoji of CLUTTER, graded alike);
#   alike          share of placements that get an item of clutter shaped
#                  like the object beside them;
#   tucked         share of placements tucked into the foreground;
#   turned, turn   how often and how far (degrees) things are turned.
SCENERY = {
    "harbour": dict(props=props_harbour, front=front_harbour, size=(60, 82), grade=(0.24, 0.7, 0.7),
                    clutter=48, alike=0.25, tucked=0.35, turned=0.25, turn=14),
    "market": dict(props=props_market, front=front_market, size=(58, 80), grade=(0.06, 0.9, 0.88),
                   clutter=42, alike=0.1, tucked=0.4, turned=0.3, turn=18),
    "library": dict(props=props_library, front=front_library, size=(54, 76), grade=(0.2, 0.74, 0.74),
                    clutter=64, alike=0.4, tucked=0.5, turned=0.35, turn=22),
    "garden": dict(props=props_garden, front=front_garden, size=(50, 72), grade=(0.18, 0.76, 0.76),
                   clutter=72, alike=0.25, tucked=0.55, turned=0.4, turn=26),
    "workshop": dict(props=props_workshop, front=front_workshop, size=(46, 68), grade=(0.34, 0.58, 0.6),
                     clutter=84, alike=0.55, tucked=0.6, turned=0.45, turn=30),
    "lighthouse": dict(props=props_lighthouse, front=front_lighthouse, size=(44, 62), grade=(0.42, 0.5, 0.54),
                       clutter=90, alike=0.7, tucked=0.65, turned=0.5, turn=35),
}

# Clutter: things that are not to be found, drawn as the objects are (the
# same emoji font, graded the same way, with the same contact shadows), so
# that style gives nothing away. Never an object of the same location, and
# never with an outline that matches one (tools/assets checks the overlap
# of the outlines, see OUTLINE_MATCH).
CLUTTER = {
    "harbour": [("rock", "1FAA8"), ("driftwood", "1FAB5"), ("parcel", "1F4E6"), ("oil_drum", "1F6E2"),
                ("brick", "1F9F1"), ("flask", "1F9F4"), ("jar", "1FAD9"), ("chain", "26D3"), ("oyster", "1F9AA"),
                ("tin", "1F96B"), ("newspaper", "1F5DE"), ("wind_chime", "1F390"), ("ice", "1F9CA"),
                ("bone", "1F9B4"), ("rat", "1F400"), ("boot", "1F97E"), ("shrimp", "1F990"), ("salt", "1F9C2"),
                ("broom", "1F9F9"), ("plunger", "1FAA0"), ("carp_streamer", "1F38F"), ("sponge", "1F9FD"),
                ("chopsticks", "1F962"), ("herb", "1F33F"), ("feather", "1FAB6"), ("paw_prints", "1F43E"),
                ("bottle", "1F37E"), ("gloves", "1F9E4"), ("cap", "1F9E2"), ("socks", "1F9E6"), ("basket", "1F9FA"), ("yarn", "1F9F6")],
    "market": [("tomato", "1F345"), ("potato", "1F954"), ("onion", "1F9C5"), ("greens", "1F96C"),
               ("tangerine", "1F34A"), ("peach", "1F351"), ("mango", "1F96D"), ("beans", "1FAD8"),
               ("chilli", "1F336"), ("peanuts", "1F95C"), ("butter", "1F9C8"), ("blueberries", "1FAD0"),
               ("avocado", "1F951"), ("juice", "1F9C3"), ("bottle", "1F376"), ("parcel", "1F4E6"), ("tin", "1F96B"), ("broccoli", "1F966"), ("bagel", "1F96F"), ("waffle", "1F9C7"), ("doughnut", "1F369"), ("pie", "1F967"), ("pepper", "1FAD1")],
    "library": [("page", "1F4C4"), ("curled_page", "1F4C3"), ("notepad", "1F5D2"), ("newspaper", "1F4F0"),
                ("pen", "1F58A"), ("crayon", "1F58D"), ("pushpin", "1F4CC"), ("safety_pin", "1F9F7"),
                ("tea", "1F375"), ("ribbon", "1F380"), ("thread", "1F9F5"), ("needle", "1FAA1"),
                ("card_index", "1F4C7"), ("dividers", "1F5C2"), ("folder", "1F4C1"), ("label", "1F3F7"),
                ("padlock", "1F512"), ("cabinet", "1F5C4"), ("ledger", "1F4D2"), ("sunglasses", "1F576"), ("receipt", "1F9FE"), ("locked", "1F510")],
    "garden": [("fallen_leaf", "1F342"), ("leaf", "1F343"), ("herb", "1F33F"), ("shamrock", "2618"),
               ("clover", "1F340"), ("seedling", "1F331"), ("ears", "1F33E"), ("blossom", "1F338"),
               ("hibiscus", "1F33A"), ("daisy", "1F33C"), ("hyacinth", "1FABB"), ("lotus", "1FAB7"),
               ("wilted", "1F940"), ("rock", "1FAA8"), ("driftwood", "1FAB5"), ("greens", "1F96C"), ("evergreen", "1F332"), ("nest", "1FABA"), ("carrot", "1F955"), ("beans", "1FAD8")],
    "workshop": [("link", "1F517"), ("chain", "26D3"), ("test_tube", "1F9EA"), ("dish", "1F9EB"),
                 ("joystick", "1F579"), ("floppy", "1F4BE"), ("pager", "1F4DF"), ("telephone", "260E"),
                 ("radio", "1F4FB"), ("sponge", "1F9FD"), ("trap", "1FAA4"), ("film", "1F39E"),
                 ("tools", "1F6E0"), ("yarn", "1F9F6"), ("extinguisher", "1F9EF"),
                 ("padlock", "1F512"), ("parcel", "1F4E6"), ("battery", "1F50B"), ("set_square", "1F4D0")],
    "lighthouse": [("score", "1F3BC"), ("note", "1F3B5"), ("notes", "1F3B6"), ("long_drum", "1FA98"),
                   ("champagne", "1F37E"), ("glass", "1F377"), ("beads", "1F4FF"), ("crown", "1F451"),
                   ("medal", "1F396"), ("sport_medal", "1F3C5"), ("cards", "1F3B4"), ("open_book", "1F4D6"),
                   ("dolls", "1FA86"), ("urn", "26B1"), ("guitar", "1F3B8"), ("ribbon", "1F380"),
                   ("candle", "1F56F"), ("scroll", "1F4DC")],
}

# Share of an object the foreground may cover: a tucked placement lies in
# this range, an open one below its start. The top of the range stays well
# below the validator's 40 %: where an object's colours meet the scene's,
# a little more of it is lost.
TUCKED = (0.08, 0.27)
MIN_SIDE = 41.0           # design units: the validator asks 40 x 40, so the game's zoom-out keeps them tappable
MASK_STEP = 3             # object picture pixels between cover samples
FRONT_SCALE = 0.5         # pixels per design unit of the foreground mask
SHAPE_CELLS = 24          # outline grid, as the validator's
OUTLINE_MATCH = 0.78      # outlines overlapping this much of their union are one outline (the validator refuses 0.8)
ALIKE = (0.5, 0.72)       # the overlap of a look-alike's outline with its object's
SHADOW_PICTURE = "locations/shadow.png"
SHADOW_W, SHADOW_H = 64, 16   # its size in pixels (res/art/locations/shadow.svg)
SHADOW_WIDTH = 0.85       # a contact shadow's width, of the thing's width
SHADOW_SINK = 0.04        # its centre above the thing's bottom, of the thing's height


def png_rgba(p):
    """(width, height, RGBA bytes) of an 8-bit RGBA or RGB PNG."""
    with open(p, "rb") as f:
        data = f.read()
    pos, idat, w = 8, b"", 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or ctype not in (2, 6) or interlace:
                raise SystemExit("%s: only 8-bit RGB(A) PNG without interlace is read here" % p)
            bpp = 4 if ctype == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = w * bpp
    prev = bytearray(stride)
    rgba = bytearray(w * h * 4)
    i = 0
    for y in range(h):
        f = raw[i]
        row = bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        if f == 1:
            for x in range(bpp, stride):
                row[x] = (row[x] + row[x - bpp]) & 255
        elif f == 2:
            for x in range(stride):
                row[x] = (row[x] + prev[x]) & 255
        elif f == 3:
            for x in range(stride):
                row[x] = (row[x] + (((row[x - bpp] if x >= bpp else 0) + prev[x]) >> 1)) & 255
        elif f == 4:
            for x in range(stride):
                a = row[x - bpp] if x >= bpp else 0
                b = prev[x]
                c = prev[x - bpp] if x >= bpp else 0
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                row[x] = (row[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        if bpp == 4:
            rgba[y * w * 4:(y + 1) * w * 4] = row
        else:
            for k in range(3):
                rgba[y * w * 4 + k:(y + 1) * w * 4:4] = row[k::3]
            rgba[y * w * 4 + 3:(y + 1) * w * 4:4] = b"\xff" * w
        prev = row
    return w, h, rgba


def grade_of(loc_id, key):
    pull, chroma, contrast = SCENERY[loc_id]["grade"]
    return "%02x%02x%02x/%g/%g/%g" % (tuple(key) + (pull, chroma, contrast))


def emoji_pictures(packtool, items, grade):
    """name -> (width, height, RGBA): each (name, code point) drawn as the
    build draws it, graded into its location."""
    pics = {}
    with tempfile.TemporaryDirectory() as tmp:
        for name, cp in items:
            out = os.path.join(tmp, name + ".png")
            subprocess.run([packtool, "object", EMOJI_FONT, cp, str(OBJECT_PX), grade, out], check=True)
            pics[name] = png_rgba(out)
    return pics


def cover_samples(pic):
    """The points of a picture (offsets from its centre, picture pixels)
    where it covers what is behind it (as the validator counts its area),
    with their colours and coverage."""
    w, h, px = pic
    return [(x - w / 2.0, y - h / 2.0, px[(y * w + x) * 4:(y * w + x) * 4 + 4])
            for y in range(1, h, MASK_STEP) for x in range(1, w, MASK_STEP) if px[(y * w + x) * 4 + 3] >= 32]


def outline(pic):
    """The picture's coverage fitted (aspect kept, centred) into a
    SHAPE_CELLS square grid, as the validator compares outlines."""
    w, h, px = pic
    xs = [x for y in range(h) for x in range(w) if px[(y * w + x) * 4 + 3] >= 32]
    ys = [y for y in range(h) for x in range(w) if px[(y * w + x) * 4 + 3] >= 32]
    x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
    side = max(x1 - x0 + 1, y1 - y0 + 1)
    ox, oy = x0 - (side - (x1 - x0 + 1)) / 2.0, y0 - (side - (y1 - y0 + 1)) / 2.0
    cell = side / float(SHAPE_CELLS)
    grid = []
    for cy in range(SHAPE_CELLS):
        for cx in range(SHAPE_CELLS):
            n = 0
            for k in range(9):
                x = int(math.floor(ox + (cx + (k % 3 + 0.5) / 3.0) * cell))
                y = int(math.floor(oy + (cy + (k // 3 + 0.5) / 3.0) * cell))
                if 0 <= x < w and 0 <= y < h and px[(y * w + x) * 4 + 3] >= 32:
                    n += 1
            grid.append(n >= 5)
    return grid


def picture_colour(pic):
    w, h, px = pic
    acc, n = [0, 0, 0], 0
    for i in range(0, w * h, 3):
        if px[i * 4 + 3] >= 128:
            for k in range(3):
                acc[k] += px[i * 4 + k]
            n += 1
    return [a / float(max(1, n)) for a in acc]


def colour_distance(p, q):
    """Distance of two pictures' mean colours (RGB)."""
    a, b = picture_colour(p), picture_colour(q)
    return math.sqrt(sum((a[k] - b[k]) ** 2 for k in range(3)))


def overlap(a, b):
    both = sum(1 for p, q in zip(a, b) if p and q)
    either = sum(1 for p, q in zip(a, b) if p or q)
    return both / float(either) if either else 0.0


def silhouette_fill(pic):
    """Share of its bounding box that the picture's outline fills."""
    w, h, px = pic
    return sum(1 for i in range(w * h) if px[i * 4 + 3] >= 128) / float(w * h)


def check_outlines(loc_id, objs, pictures, clutter_pictures):
    """Every object's outline its own and none filling its box (a failure
    stops the tool); returns (outlines, the clutter kinds kept): a kind with
    an object's outline is left out, and said so."""
    shapes = {n: outline(p) for n, p in list(pictures.items()) + list(clutter_pictures.items())}
    problems = []
    names = [o[0] for o in objs]
    for i, a in enumerate(names):
        if silhouette_fill(pictures[a]) > 0.9:
            problems.append("%s: %s's silhouette fills its box" % (loc_id, a))
        for b in names[i + 1:]:
            if overlap(shapes[a], shapes[b]) >= OUTLINE_MATCH:
                problems.append("%s: %s and %s have one outline (%.2f)" % (loc_id, a, b, overlap(shapes[a], shapes[b])))
    if problems:
        raise SystemExit("\n".join(problems))
    kept, dropped = [], []
    for kind in clutter_pictures:
        match = max((overlap(shapes[a], shapes[kind]), a) for a in names)
        (dropped if match[0] >= OUTLINE_MATCH else kept).append(kind if match[0] < OUTLINE_MATCH else "%s (%s)" % (kind, match[1]))
    if dropped:
        print("%s: clutter left out, outlined like an object: %s" % (loc_id, ", ".join(dropped)))
    return shapes, kept


def rendered(packtool, defs, body):
    """A picture of the frame at FRONT_SCALE pixels per design unit."""
    with tempfile.TemporaryDirectory() as tmp:
        src, out = os.path.join(tmp, "part.svg"), os.path.join(tmp, "part.png")
        with open(src, "w", encoding="utf-8") as f:
            f.write(svg_doc(FRAME_W, FRAME_H, body, defs, int(FRAME_W * FRONT_SCALE), int(FRAME_H * FRONT_SCALE)))
        subprocess.run([packtool, "svg", src, out], check=True)
        return png_rgba(out)


def mean_colour(scene, x0, y0, x1, y1, step=2):
    """Mean RGB of the picture between two frame points (design units)."""
    w, h, px = scene
    acc, n = [0, 0, 0], 0
    for y in range(max(0, int(y0 * FRONT_SCALE)), min(h, int(y1 * FRONT_SCALE)), step):
        for x in range(max(0, int(x0 * FRONT_SCALE)), min(w, int(x1 * FRONT_SCALE)), step):
            i = (y * w + x) * 4
            for k in range(3):
                acc[k] += px[i + k]
            n += 1
    return [a / float(max(1, n)) for a in acc]


def luma(c):
    return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2]


def light_tint(scene, key, cx, cy):
    """The tint of the scene's light where a thing stands: darker where the
    picture is darker than the location's key, up to white under a lamp,
    a little of the place's own hue."""
    local = mean_colour(scene, cx - 60, cy - 60, cx + 60, cy + 60, 3)
    bright = max(0.68, min(1.0, 0.7 + 0.3 * luma(local) / max(1.0, luma(key))))
    top = max(1.0, max(local))
    return tuple(int(round(255 * bright * (0.8 + 0.2 * local[k] / top))) for k in range(3))


def sample_points(samples, cx, cy, scale, rot):
    """The samples' places in the frame (SVG coordinates, y down; the
    rotation turns clockwise on screen)."""
    c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    for dx, dy, rgba in samples:
        x, y = dx * scale, dy * scale
        yield cx + x * c - y * s, cy + x * s + y * c, rgba


def visible_at(front, scene, x, y, rgba, tint):
    """Whether a sample of an object at frame point (x, y) shows: not under
    the opaque foreground, and its colour as drawn a step away from the
    picture's."""
    mw, mh, a = front
    fx, fy = int(x * FRONT_SCALE), int(y * FRONT_SCALE)
    if not (0 <= fx < mw and 0 <= fy < mh):
        return False
    i = (fy * mw + fx) * 4
    if a[i + 3] >= 128:
        return False
    bg = scene[2]
    return max(abs(rgba[k] * tint[k] / 255.0 - bg[i + k]) * rgba[3] / 255.0 for k in range(3)) > 20


def cover_of(front, scene, samples, cx, cy, scale, rot, tint):
    """(share of the object's samples under the opaque foreground, share
    lost to the picture behind it). A sample is lost where the tinted
    object, blended over the picture as the game draws it, stays within
    the validator's colour step of the picture, so a placement the
    validator would find faint is refused here already."""
    # The placement tries thousands of spots, so this loop is sample_points
    # and visible_at written out (the same arithmetic, so the same result).
    mw, mh, a = front
    bg = scene[2]
    c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    t0, t1, t2 = tint
    covered = lost = 0
    for dx, dy, (r, g, b, al) in samples:
        x, y = dx * scale, dy * scale
        fx, fy = int((cx + x * c - y * s) * FRONT_SCALE), int((cy + x * s + y * c) * FRONT_SCALE)
        if not (0 <= fx < mw and 0 <= fy < mh):
            continue
        i = (fy * mw + fx) * 4
        if a[i + 3] >= 128:
            covered += 1
        elif max(abs(r * t0 / 255.0 - bg[i]), abs(g * t1 / 255.0 - bg[i + 1]),
                 abs(b * t2 / 255.0 - bg[i + 2])) * al / 255.0 <= 20:
            lost += 1
    n = float(max(1, len(samples)))
    return covered / n, lost / n


def region(cx, cy):
    # Six parts of the picture: thirds across, upper and lower half.
    return (min(2, int(cx // (FRAME_W / 3.0))), 0 if cy < (FRAME_H + TOP_RESERVED) / 2.0 else 1)


def turned_box(w, h, scale, rot):
    """Width and height of a w x h picture's rectangle at scale, turned."""
    c, s = abs(math.cos(math.radians(rot))), abs(math.sin(math.radians(rot)))
    sw, sh = w * scale, h * scale
    return sw * c + sh * s, sw * s + sh * c


def spot(rnd, surfaces, weights, bw, bh):
    """A centre on one of the surfaces for a thing bw x bh: its foot on the
    surface's line, or anywhere in its floor band."""
    surf = rnd.choices(surfaces, weights)[0]
    if surf[1] - surf[0] < bw + 4:
        return None
    cx = rnd.uniform(surf[0] + bw / 2, surf[1] - bw / 2)
    base = surf[2] if len(surf) == 3 else rnd.uniform(surf[2], surf[3])
    return cx, base - bh / 2 + rnd.uniform(1, 5)


def intersect(a, b):
    return max(0.0, min(a[2], b[2]) - max(a[0], b[0])) * max(0.0, min(a[3], b[3]) - max(a[1], b[1]))


def area(b):
    return (b[2] - b[0]) * (b[3] - b[1])


def place_objects(loc_id, surfaces, objs, pictures, front, scene, key):
    """Two placements per object, standing on the scene's surfaces: never
    overlapping another placement, the two in different parts of the
    picture, open or tucked into the foreground as the location's level
    asks, never covered by more than the tucked range allows, each lit by
    the scene's light where it stands."""
    level = SCENERY[loc_id]
    rnd = random.Random("place-" + loc_id)
    boxes = []
    placements = {}
    report = []
    weights = [s[1] - s[0] for s in surfaces]
    for name, _, _, _ in objs:
        w, h, _ = pictures[name]
        samples = cover_samples(pictures[name])
        got = []
        for k in range(2):
            want_tucked = rnd.random() < level["tucked"]
            best = None
            for attempt in range(30000):
                # Crowded at last: the smaller end of the sizes, then smaller still.
                long_side = rnd.uniform(*level["size"]) * (1.0 if attempt < 6000 else 0.88 if attempt < 15000 else 0.78)
                scale = max(long_side / max(w, h), MIN_SIDE / min(w, h))
                rot = rnd.uniform(-level["turn"], level["turn"]) if rnd.random() < level["turned"] else 0.0
                bw, bh = turned_box(w, h, scale, rot)
                at = spot(rnd, surfaces, weights, bw, bh)
                if not at:
                    continue
                cx, cy = at
                hw, hh = max(bw, w * scale) / 2, max(bh, h * scale) / 2
                box = (cx - hw - 4, cy - hh - 4, cx + hw + 4, cy + hh + 4)
                if box[1] < TOP_RESERVED or box[3] > FRAME_H - 2 or box[0] < 2 or box[2] > FRAME_W - 2:
                    continue
                if not reachable(box):
                    continue
                if any(intersect(box, b) > 0 for b in boxes):
                    continue
                if got and math.hypot(cx - got[0][0], cy - got[0][1]) < (360 if attempt < 6000 else 260):
                    continue
                if got and attempt < 6000 and region(cx, cy) == region(got[0][0], got[0][1]):
                    continue
                tint = light_tint(scene, key, cx, cy)
                cover, lost = cover_of(front, scene, samples, cx, cy, scale, rot, tint)
                if cover > TUCKED[1] or cover + lost > TUCKED[1] + 0.04:
                    continue
                fits = (TUCKED[0] <= cover) if want_tucked else (cover < TUCKED[0])
                if fits or attempt > 5000:
                    best = (cx, cy, scale, rot, cover, box, tint)
                    break
            if best is None:
                raise SystemExit("cannot place %s in %s" % (name, loc_id))
            cx, cy, scale, rot, cover, box, tint = best
            got.append((cx, cy, scale, round(rot, 2), (255,) + tuple(tint), cover, box))
            boxes.append(box)
        placements[name] = got
        report.append("%s %s" % (name, " ".join("%.0f%%" % (p[5] * 100) for p in got)))
    tucked = sum(1 for ps in placements.values() for p in ps if p[5] >= TUCKED[0])
    print("%s: %d of %d placements tucked in (%s)" % (loc_id, tucked, 2 * len(objs), ", ".join(report)))
    return placements


def place_clutter(loc_id, surfaces, placements, pictures, kinds, shapes, clutter_pictures, front, scene, key):
    """The location's clutter: items of CLUTTER on the scene's surfaces,
    among and under the objects' placements (never so that an object is
    lost in the clutter below it), some shaped and coloured like the object
    beside them. Returns (name, kind, cx, cy, scale, rot, flip,
    tint, box), farthest first."""
    level = SCENERY[loc_id]
    rnd = random.Random("clutter-" + loc_id)
    weights = [s[1] - s[0] for s in surfaces]
    # Clutter may lie under an object, but never so that the object is
    # lost: where the object's colour meets the colour of the item below it
    # within the validator's step, that part of the object counts as lost,
    # and a placement keeps its cover and losses within the tucked range.
    # Each placement's samples: frame point, colour as drawn, and whether it
    # still shows.
    states = []
    for name, ps in placements.items():
        samples = cover_samples(pictures[name])
        for p in ps:
            tint = p[4][1:]
            pts = []
            for x, y, rgba in sample_points(samples, p[0], p[1], p[2], p[3]):
                shows = visible_at(front, scene, x, y, rgba, tint)
                pts.append([x, y, [rgba[k] * tint[k] / 255.0 for k in range(3)], rgba[3] / 255.0, shows])
            states.append(dict(box=p[6], points=pts, shown=sum(1 for q in pts if q[4]), n=max(1, len(pts))))

    def lost_under(kind, cx, cy, scale, rot, flip, tint, box):
        """Per placement state: the samples the item would hide, or None
        when some placement would show too little."""
        w, h, px = clutter_pictures[kind]
        c, s_ = math.cos(math.radians(-rot)), math.sin(math.radians(-rot))
        hits = []
        for st in states:
            if intersect(box, st["box"]) <= 0:
                continue
            gone = []
            for q in st["points"]:
                if not q[4] or not (box[0] <= q[0] <= box[2] and box[1] <= q[1] <= box[3]):
                    continue
                dx, dy = q[0] - cx, q[1] - cy
                u = (dx * c - dy * s_) / scale
                v = (dx * s_ + dy * c) / scale
                if flip:
                    u = -u
                iu, iv = int(u + w / 2.0), int(v + h / 2.0)
                if not (0 <= iu < w and 0 <= iv < h):
                    continue
                i = (iv * w + iu) * 4
                ca = px[i + 3] / 255.0
                if ca < 0.12:
                    continue
                sx, sy = int(q[0] * FRONT_SCALE), int(q[1] * FRONT_SCALE)
                j = (min(scene[1] - 1, sy) * scene[0] + min(scene[0] - 1, sx)) * 4
                under = [ca * px[i + k] * tint[k] / 255.0 + (1 - ca) * scene[2][j + k] for k in range(3)]
                if max(abs(q[2][k] - under[k]) * q[3] for k in range(3)) <= 20:
                    gone.append(q)
            if gone:
                if (st["shown"] - len(gone)) / float(st["n"]) < 1 - (TUCKED[1] + 0.04):
                    return None
                hits.append((st, gone))
        return hits

    items = []

    def try_place(kind, near=None, tries=400):
        w, h, _ = clutter_pictures[kind]
        lo, hi = level["size"]
        for _ in range(tries):
            # sized as the objects are, so that size tells nothing either
            long_side = rnd.uniform(lo, hi)
            scale = max(long_side / max(w, h), MIN_SIDE / min(w, h))
            rot = rnd.uniform(-level["turn"], level["turn"]) if rnd.random() < level["turned"] else 0.0
            bw, bh = turned_box(w, h, scale, rot)
            if near:
                a = rnd.uniform(0, 2 * math.pi)
                d = rnd.uniform(60, 150)
                cx, cy = near[0] + d * math.cos(a), near[1] + d * math.sin(a) * 0.5
                # standing on something: the surface under that point
                ok = [s for s in surfaces if s[0] + bw / 2 <= cx <= s[1] - bw / 2 and
                      ((len(s) == 3 and abs(s[2] - (cy + bh / 2)) < 6) or (len(s) == 4 and s[2] <= cy + bh / 2 <= s[3]))]
                if not ok:
                    continue
            else:
                at = spot(rnd, surfaces, weights, bw, bh)
                if not at:
                    continue
                cx, cy = at
            box = (cx - bw / 2, cy - bh / 2, cx + bw / 2, cy + bh / 2)
            if box[0] < 0 or box[2] > FRAME_W or box[1] < 0 or box[3] > FRAME_H:
                continue
            if any(intersect(box, it[8]) > 0.3 * min(area(box), area(it[8])) for it in items):
                continue
            flip, tint = rnd.random() < 0.5, light_tint(scene, key, cx, cy)
            hits = lost_under(kind, cx, cy, scale, rot, flip, tint, box)
            if hits is None:
                continue
            for st, gone in hits:
                for q in gone:
                    q[4] = False
                st["shown"] -= len(gone)
            items.append(("%s_%d" % (kind, len(items) + 1), kind, cx, cy, scale, round(rot, 2), flip, tint, box))
            return True
        return False

    alike = 0
    for name, ps in placements.items():
        like = sorted((colour_distance(pictures[name], clutter_pictures[k]), k) for k in kinds
                      if ALIKE[0] <= overlap(shapes[name], shapes[k]) <= ALIKE[1])
        like = [k for d, k in like if d < 60]
        for p in ps:
            if like and rnd.random() < level["alike"] and try_place(like[0] if rnd.random() < 0.7 else rnd.choice(like), (p[0], p[1])):
                alike += 1
    while len(items) < level["clutter"]:
        if not try_place(rnd.choice(kinds), tries=2000):
            break
    print("%s: %d items of clutter, %d of them beside an object shaped like it" % (loc_id, len(items), alike))
    return sorted(items, key=lambda it: it[8][3])


def soft_ellipse(cx, cy, rx, ry):
    """A soft dark ellipse as rings of flat see-through black, darkest in the
    middle. SDL_image's SVG rasteriser draws a gradient in bounding-box units
    as nothing at all, so the softness is built from plain fills."""
    return "".join(ellipse(cx, cy, rx * f, ry * f, "#000000", CONTACT_RING_OPACITY) for f in CONTACT_RINGS)


def shadow_svg(cx, foot, width):
    """A soft contact shadow under a thing, drawn into the picture (the
    clutter's; an object carries its own, see SHADOW_PICTURE)."""
    rx = width * SHADOW_WIDTH / 2
    return soft_ellipse(cx, foot, rx, rx * SHADOW_H / SHADOW_W)


# Five rings: about 0.41 opacity in the middle, fading to 0.1 at the rim.
CONTACT_RINGS = (1.0, 0.8, 0.6, 0.4, 0.2)
CONTACT_RING_OPACITY = 0.1


# ---------------------------------------------------------------------------
# Writers.

def write(rel, text):
    p = os.path.join(OUT, rel)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, "w", encoding="utf-8") as f:
        f.write(text)


def xml_elem(tag, attrs, children=None, indent=1):
    pad = "  " * indent
    a = "".join(" %s=%s" % (k, quoteattr(str(v))) for k, v in attrs)
    if not children:
        return "%s<%s%s/>\n" % (pad, tag, a)
    return "%s<%s%s>\n%s%s</%s>\n" % (pad, tag, a, "".join(children), pad, tag)


def xml_note(text, indent=1):
    """An XML comment of one or more lines (split at newlines), on lines of its own."""
    pad = "  " * indent
    return "%s<!-- %s -->\n" % (pad, ("\n" + pad + "     ").join(text.split("\n")))


def xml_doc(root, children, comment):
    return '<?xml version="1.0" encoding="utf-8"?>\n<!-- %s -->\n<%s>\n%s</%s>\n' % (comment, root, "".join(children), root)


def fmt(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


# ---------------------------------------------------------------------------
# Texts: key -> (English, Russian).  Keys the program looks up come first.

TEXTS = {
    "Loading...": ("Loading...", "Загрузка..."),
    "Found:": ("Found:", "Найдено:"),
    "won_scene": ("won/won_scene.csb", "won/won_scene.csb"),
    "texture_name_loading": ("scenes/loading_en.png", "scenes/loading_ru.png"),
    "texture_you_won_congrat_txt": ("won/you_won_en.png", "won/you_won_ru.png"),
    "point_before": ("Points to the", "Очков до"),
    "NEXT": ("next", "следующей"),
    "STAR": ("star", "звезды"),
    "PRIZE": ("Prize", "Награда"),
    "MONET": ("coins", "монет"),
    "won_point": ("Points won", "Получено очков"),
    "go menu!": ("Onwards!", "Дальше!"),
    "play!": ("Play!", "Играть!"),
    "UnBlock!": ("Unlock!", "Открыть!"),
    "Expenses:": ("Energy:", "Энергия:"),
    "Award:": ("Award:", "Награда:"),
    "For open location ": ("To open this place", "Чтобы открыть место,"),
    "anymore_1": (" you need:", " нужна ещё:"),
    "anymore_more": (" you need:", " нужно ещё:"),
    "anymore_text": ("Collect", "Собери"),
    "star_one": ("star", "звезду"),
    "stars_many_from_1_to_5": ("stars", "звезды"),
    "stars_many": ("stars", "звёзд"),
    "coin_one": ("coin", "монету"),
    "coins_few": ("coins", "монеты"),
    "coins_many": ("coins", "монет"),
    "estimate!": ("Rate us!", "Оценить!"),
    "Coins": ("coins", "монет"),
    "Crystalls": ("crystals", "кристаллов"),
    "Buy!": ("Buy!", "Купить!"),
    "Video!": ("Watch!", "Смотреть!"),
    "Bank": ("Bank", "Банк"),
    "Inventory": ("Inventory", "Сумка"),
    "Store": ("Store", "Лавка"),
    "YOU_HAVE": ("You have:", "У вас:"),
    "Price": ("Price", "Цена"),
    "count is: ": ("You have: ", "У вас: "),
    "USE": ("Use", "Применить"),
    "No": ("No", "Нет"),
    "Yes": ("Yes", "Да"),
    "OK": ("OK", "Хорошо"),
    "NEXT_PAGE": ("Next", "Далее"),
    # tools
    "pointer_tool": ("Compass", "Компас"),
    "timer_tool": ("Pocket watch", "Карманные часы"),
    "coffee_tool": ("Cup of coffee", "Чашка кофе"),
    "pointer_desc": ("Draws a line to a hidden object and rings it.",
                     "Покажет предмет и обведёт кольцом."),
    # (a tool's description must end above the price row of its store tile)
    "timer_desc": ("Wind the watch for 59 more seconds.", "Заведи часы: ещё 59 секунд поиска."),
    "coffee_desc": ("A cup of coffee gives you 30 energy.", "Чашка кофе даёт 30 энергии."),
    # windows
    "timer_header": ("Time is up!", "Время вышло!"),
    "timer_use_text": ("Wind your pocket watch and search 59 seconds longer?",
                       "Завести карманные часы и искать ещё 59 секунд?"),
    "buy_time_header": ("Time is up!", "Время вышло!"),
    "buy_time_text": ("You have no pocket watch. Visit the shop for one?",
                      "Карманных часов нет. Заглянуть в лавку за ними?"),
    "use_coffee_text": ("Drink a cup of coffee and restore your energy?",
                        "Выпить чашку кофе и восстановить энергию?"),
    "not_energy_header": ("Out of energy", "Нет энергии"),
    "not_energy_text": ("You are too tired to travel. Buy a cup of coffee?",
                        "Вы слишком устали для дороги. Купить чашку кофе?"),
    "buy_coffee_text": ("Not enough energy. Buy a cup of coffee?", "Не хватает энергии. Купить чашку кофе?"),
    "ads_view_header": ("Free coins", "Бесплатные монеты"),
    "ads_view_text": ("Watch a short video and get coins?", "Посмотреть короткое видео и получить монеты?"),
    "buy_pointer_text": ("No compass left. Buy one in the shop?", "Компасов не осталось. Купить в лавке?"),
    "exit_header": ("Leave the location?", "Покинуть локацию?"),
    "exit_text": ("The search will not be counted if you leave now.",
                  "Если уйти сейчас, поиски не будут засчитаны."),
    "no_inet_header": ("No connection", "Нет связи"),
    "no_inet_text": ("Please check your internet connection and try again.",
                     "Проверьте подключение к интернету и попробуйте снова."),
    "ads_none_header": ("No video yet", "Видео пока нет"),
    "ads_none_text": ("There is no video to watch right now. Try again a little later.",
                      "Сейчас нет доступного видео. Попробуйте чуть позже."),
    "block_header": ("Still closed", "Пока закрыто"),
    "block_text": ("Earn stars in the open places and save coins to unlock this one.",
                   "Зарабатывайте звёзды в открытых местах и копите монеты, чтобы открыть это."),
    "wait_update_header": ("Coming soon", "Скоро"),
    "wait_update_text": ("New corners of Lumivale are being lit. Do you like the journey? Rate the game!",
                         "Новые уголки Люмивейла скоро загорятся. Нравится путешествие? Оцените игру!"),
    "invite_header": ("Not enough money", "Не хватает денег"),
    "invite_text": ("The bank will gladly help you with coins and crystals.",
                    "Банк с радостью поможет монетами и кристаллами."),
    "store_location_title": ("Travel shop", "Дорожная лавка"),
    "award_coins": ("Coins!", "Монеты!"),
    "award_crystals": ("Crystals!", "Кристаллы!"),
    "award_energy": ("Energy!", "Энергия!"),
    "award_coffee": ("Coffee is ready!", "Кофе готов!"),
    "diary_title": ("Travel diary", "Дневник путешествия"),
    "note_title": ("A note", "Записка"),
    # hints on the loading screens
    "hint_1": ("Tap fast and blindly and the clock punishes you: take your time.",
               "Частые промахи отнимают время: не торопитесь."),
    "hint_2": ("The compass outlines an object you still have to find.", "Компас обводит предмет, который ещё нужно найти."),
    "hint_3": ("Pinch to zoom in: small things hide in the corners.", "Раздвиньте пальцы, чтобы приблизить: мелочи прячутся по углам."),
    "hint_4": ("Every star brings crystals; every visit brings coins.", "Каждая звезда приносит кристаллы, каждый визит — монеты."),
    "hint_5": ("Energy comes back by itself: one unit every two minutes.", "Энергия возвращается сама: по единице каждые две минуты."),
    "hint_6": ("Stars and coins unlock new places of the valley.", "Звёзды и монеты открывают новые места долины."),
    "hint_7": ("Silhouettes show the shape of an object, words show its name.", "Силуэты показывают форму предмета, а слова — его название."),
    "hint_8": ("Read the diary: every opened place adds a page.", "Читайте дневник: каждое открытое место добавляет страницу."),
    # settings, ways to play and the pause
    "Settings": ("Settings", "Настройки"),
    "settings_title": ("Settings", "Настройки"),
    "settings_mode": ("Way to play", "Режим"),
    "mode_relaxed": ("Relaxed", "Спокойный"),
    "mode_normal": ("Normal", "Обычный"),
    "mode_expert": ("Expert", "Эксперт"),
    "mode_relaxed_desc": ("No clock, and misses cost nothing. From the next game.",
                          "Без часов, промахи ничего не стоят. Со следующей игры."),
    "mode_normal_desc": ("120 seconds; a fast series of misses costs time. From the next game.",
                         "120 секунд; частые промахи отнимают время. Со следующей игры."),
    "mode_expert_desc": ("90 seconds; from the 5th quick miss, each costs time. From the next game.",
                         "90 секунд; с 5-го быстрого промаха каждый отнимает время. Со следующей игры."),
    "settings_music": ("Music", "Музыка"),
    "settings_effects": ("Effects", "Звуки"),
    "settings_language": ("Language", "Язык"),
    "lang_en": ("English", "English"),
    "lang_ru": ("Русский", "Русский"),
    "settings_fullscreen": ("Fullscreen", "Во весь экран"),
    "fullscreen_on": ("On", "Вкл."),
    "fullscreen_off": ("Off", "Выкл."),
    "settings_not_saved": ("Not saved: your choice lasts until you leave the game.",
                           "Не сохранено: выбор действует, пока вы не выйдете из игры."),
    "paused_text": ("Paused — click to go on", "Пауза — нажмите, чтобы продолжить"),
}

# What the play shows beside its rules: the costly miss, the card after a
# lost round, the question before quitting, the first game's guide, prices.
# The language files list these last, after the content's own texts
# (locations, objects, diary).
PLAY_TEXTS = {
    "penalty_explained": ("Rapid random taps cost 30 seconds", "Частые случайные нажатия отнимают 30 секунд"),
    "loss_header": ("Time is up", "Время вышло"),
    "loss_found": ("Found %1 of %2", "Найдено %1 из %2"),
    "Try again": ("Try again", "Ещё раз"),
    "Menu": ("Menu", "Меню"),
    "quit_header": ("Leave Lumivale?", "Выйти из игры?"),
    "quit_text": ("Your journey is saved. Come back soon!", "Путешествие сохранено. Возвращайтесь скорее!"),
    "guide_panel": ("Find these", "Найдите это"),
    "guide_picture": ("Tap what you find; drag and zoom to look closer", "Нажмите на то, что нашли; двигайте и приближайте картинку"),
    "guide_clock": ("Find them all before the clock runs out", "Найдите всё, пока идут часы"),
    "coins_short": ("%1 more", "ещё %1"),
}

# Diary entries: id, how it opens, pages (header, text) in both languages.
# demand: ("flag", isopen, can_open) | ("location", id) | ("stars", id, value)
DIARY = [
    ("cover", ("flag", 1, 0), "harbour",
     ("My travel diary", "Мой дневник"),
     ("They say the valley of Lumivale never sleeps in the dark: every window keeps a lantern. I came to see it, and to write everything down.",
      "Говорят, долина Люмивейл никогда не спит в темноте: в каждом окне горит фонарь. Я приехала увидеть это и всё записать.")),
    ("prologue", ("flag", 0, 1), "harbour",
     ("Arrival", "Прибытие"),
     ("The ferry left me at Lantern Harbour at dusk. The harbour master asked me to help: the evening wind scattered half the town's things across the pier.",
      "Паром высадил меня в Гавани фонарей в сумерках. Смотритель попросил о помощи: вечерний ветер разбросал по причалу половину городских вещей.")),
    ("harbour_star", ("stars", "harbour", 2), "harbour",
     ("The harbour master", "Смотритель гавани"),
     ("Two stars from the harbour! The master gave me a brass token and told me that the market square is worth a visit.",
      "Две звезды гавани! Смотритель подарил мне латунный жетон и посоветовал заглянуть на рыночную площадь.")),
    ("market_open", ("location", "market"), "market",
     ("Market Square", "Рыночная площадь"),
     ("Stalls in every colour, bread still warm. A merchant lost a whole cart of goods among the awnings.",
      "Прилавки всех цветов, ещё тёплый хлеб. Торговка растеряла целую тележку товаров среди навесов.")),
    ("library_open", ("location", "library"), "library",
     ("The Old Library", "Старая библиотека"),
     ("The librarian whispers that the first lantern keeper left a map between the books. I only need to find it.",
      "Библиотекарь шепчет, что первый хранитель фонарей оставил карту среди книг. Осталось её найти.")),
    ("garden_open", ("location", "garden"), "garden",
     ("Moonlit Garden", "Лунный сад"),
     ("At night the garden glows with fireflies. Something rustles in the greenhouse.",
      "Ночью сад светится светлячками. В оранжерее что-то шуршит.")),
    ("workshop_open", ("location", "workshop"), "workshop",
     ("Clockmaker's Workshop", "Мастерская часовщика"),
     ("All the lanterns of Lumivale are lit by one old clock. The clockmaker needs his tools back to wind it.",
      "Все фонари Люмивейла зажигают одни старые часы. Часовщику нужны его инструменты, чтобы их завести.")),
    ("lighthouse_open", ("location", "lighthouse"), "lighthouse",
     ("The Lighthouse", "Маяк"),
     ("The gallery of the lighthouse is the last stop. From here the whole valley is visible, every light of it.",
      "Галерея маяка — последняя остановка. Отсюда видна вся долина, все её огни.")),
    ("finale", ("stars", "lighthouse", 5), "lighthouse",
     ("The valley of lights", "Долина огней"),
     ("Five stars on the lighthouse. The great lamp turned, and all of Lumivale answered with its lanterns. I will come back.",
      "Пять звёзд маяка. Большая лампа повернулась, и весь Люмивейл ответил своими фонарями. Я вернусь.")),
]

# Economy.  Coin factors are multiplied by "monet_ads_for_view" (10), energy
# factors by "energy" (1).
OPEN_DEMANDS = {  # location -> (coins, total stars)
    "market": (150, 1), "library": (300, 3), "garden": (500, 6), "workshop": (700, 9), "lighthouse": (900, 13)}
POINTS_FOR_STAR = [100, 120, 140, 170, 200]          # to reach star 1..5
AWARD_POINTS = [50, 55, 60, 65, 70, 75]               # per pass at 0..5 stars
COUNT_SUBJECT = [8, 9, 10, 11, 12, 12]                # objects to find at 0..5 stars
COIN_FACTOR = [4, 4.5, 5, 5.5, 6, 6]                  # coins per pass / 10 at 0..5 stars
ENERGY_BASE = {"harbour": 8, "market": 9, "library": 10, "garden": 11, "workshop": 12, "lighthouse": 13}
BALANCE = [("energy", 1), ("price_one_cup_of_coffee", 50), ("price_one_pointer", 40), ("price_one_timer", 60),
           ("monet_ads_for_view", 10), ("crystall_for_minimum_buy", 5), ("increase_energy", 20),
           ("price_monet", 1), ("price_crystall", 10)]
# Bank packs: (product id, crystals, coins)
IAP = [("first_crystall_real_lumivale", 20, 0), ("second_crystall_real_lumivale", 60, 0),
       ("third_crystall_real_lumivale", 150, 0), ("first_monet_real_lumivale", 0, 500),
       ("second_monet_real_lumivale", 0, 1500)]
TOOLS = [  # type, picture, price factor, description key, id, category, default count
    ("POINTER", "tools/compass.png", 1, "pointer_desc", "pointer_tool", "TOOLS", 3),
    ("TIMER", "tools/watch.png", 1, "timer_desc", "timer_tool", "TOOLS", 2),
    ("ENERGETIC", "tools/coffee.png", 1, "coffee_desc", "coffee_tool", "ENERGY", 1)]
STORE = [  # type, count, currency, price factor
    ("POINTER", 1, "monet_cur_type", 1), ("POINTER", 3, "monet_cur_type", 2.5), ("POINTER", 5, "crystall_cur_type", 0.125),
    ("TIMER", 1, "monet_cur_type", 1), ("TIMER", 3, "monet_cur_type", 2.5), ("TIMER", 5, "crystall_cur_type", 0.125),
    ("ENERGETIC", 1, "monet_cur_type", 1), ("ENERGETIC", 3, "monet_cur_type", 2.5), ("ENERGETIC", 5, "crystall_cur_type", 0.12)]


# ---------------------------------------------------------------------------
# Interface pictures.


def button_svg(w, h, top, bottom, rim=GOLD_DARK, gid="b", extra=""):
    defs = lin(gid, 0, 0, 0, h, [(0, top), (1, bottom)]) + lin(gid + "s", 0, 0, 0, h / 2, [(0, "#ffffff", 0.45), (1, "#ffffff", 0)])
    body = rect(3, 5, w - 6, h - 6, INK, h * 0.3, op=0.35)
    body += rect(3, 2, w - 6, h - 8, "url(#%s)" % gid, h * 0.3, rim, 3)
    body += rect(10, 6, w - 20, h * 0.38, "url(#%ss)" % gid, h * 0.2)
    return svg_doc(w, h, body + extra, defs)


def round_svg(size, top, bottom, rim=GOLD_DARK, extra="", px=None):
    r = size / 2
    defs = rad("g", r * 0.8, r * 0.6, r * 1.1, [(0, top), (1, bottom)])
    body = circle(r, r + 2, r - 3, INK, op=0.35) + circle(r, r, r - 4, "url(#g)", rim, 4)
    body += ellipse(r, r * 0.6, r * 0.55, r * 0.25, "#ffffff", 0.25)
    return svg_doc(size, size, body + extra, defs, px, px)


def panel_svg(w, h, fill=PARCHMENT, rim=GOLD_DARK, r=24, extra=""):
    defs = lin("p", 0, 0, 0, h, [(0, CREAM), (1, fill)])
    body = rect(4, 8, w - 8, h - 10, INK, r, op=0.35) + rect(4, 4, w - 8, h - 10, "url(#p)", r, rim, 5)
    body += rect(16, 16, w - 32, h - 34, "none", r * 0.6, GOLD, 2)
    return svg_doc(w, h, body + extra, defs)


def star_svg(size, filled):
    c = size / 2
    pts = star_points(c, c + 1, c - 2, c * 0.45)
    if filled:
        defs = rad("s", c * 0.8, c * 0.7, c, [(0, "#fff3b0"), (1, GOLD)])
        body = poly(pts, "url(#s)", GOLD_DARK, 2.5)
    else:
        defs = ""
        body = poly(pts, "#6a6480", "#3e3a52", 2.5)
    return svg_doc(size, size, body, defs)


def magnifier(size, plus):
    c = size / 2
    s = circle(c - 6, c - 6, size * 0.22, "#dff3ff", INK, 5) + line(c + 8, c + 8, c + 24, c + 24, INK, 9)
    s += line(c - 16, c - 6, c + 4, c - 6, INK, 5)
    if plus:
        s += line(c - 6, c - 16, c - 6, c + 4, INK, 5)
    return s


def speaker(size, on):
    c = size / 2
    s = poly([(c - 22, c - 9), (c - 10, c - 9), (c + 4, c - 22), (c + 4, c + 22), (c - 10, c + 9), (c - 22, c + 9)], CREAM, INK, 3)
    if on:
        s += path("M%g %g Q %g %g %g %g" % (c + 12, c - 12, c + 20, c, c + 12, c + 12), "none", CREAM, 4)
        s += path("M%g %g Q %g %g %g %g" % (c + 18, c - 20, c + 32, c, c + 18, c + 20), "none", CREAM, 4)
    else:
        s += line(c + 10, c - 12, c + 28, c + 12, ROSE, 6) + line(c + 28, c - 12, c + 10, c + 12, ROSE, 6)
    return s


def bolt(cx, cy, k, fill=GOLD):
    return poly([(cx + 4 * k, cy - 22 * k), (cx - 12 * k, cy + 3 * k), (cx - 1 * k, cy + 3 * k), (cx - 6 * k, cy + 22 * k),
                 (cx + 12 * k, cy - 4 * k), (cx + 1 * k, cy - 4 * k)], fill, INK, 2.5)


def padlock(cx, opened):
    """A padlock 44 units wide centred at cx on a 96-unit plate; opened, its
    shackle swings up to the right."""
    shackle = ("M%g 44 L%g 30 Q%g 10 %g 24" if opened else "M%g 44 L%g 34 Q%g 14 %g 34 L%g 44") % (
        (cx - 14, cx - 14, cx, cx + 14) + (() if opened else (cx + 14,)))
    return (path(shackle, "none", extra=' stroke="#3e3a52" stroke-width="6" stroke-linecap="round"')
            + rect(cx - 22, 42, 44, 34, GOLD, 6, "#3e3a52", 3) + circle(cx, 56, 5, "#3e3a52")
            + rect(cx - 2, 58, 4, 10, "#3e3a52", None))


def plate_svg(fill, rim, lock, note):
    """The plate on a menu picture that is not open yet (360 x 96)."""
    defs = lin("p", 0, 0, 0, 96, [(0, CREAM), (1, fill)])
    body = rect(4, 7, 352, 86, INK, 16, op=0.35) + rect(4, 4, 352, 86, "url(#p)", 16, rim, 4)
    return svg_doc(360, 96, body + "\n" + lock, defs, note=note)


def compass_icon(cx, cy, k):
    return (circle(cx, cy, 20 * k, CREAM, INK, 3) + poly([(cx, cy - 16 * k), (cx + 5 * k, cy), (cx - 5 * k, cy)], ROSE)
            + poly([(cx, cy + 16 * k), (cx + 5 * k, cy), (cx - 5 * k, cy)], INK))


def ui_svgs():
    s = {}
    s["Button_Normal"] = svg_doc(64, 64, rect(0, 0, 64, 64, "#ffffff", 12))
    s["common/bkg"] = panel_svg(1040, 380, PARCHMENT)
    for name, plus, top in (("button_zoom", True, TEAL_LIGHT), ("button_zoom_click", True, GOLD),
                            ("button_antizoom", False, TEAL_LIGHT), ("button_antizoom_click", False, GOLD)):
        s["common/" + name] = round_svg(96, top, TEAL, extra=magnifier(96, plus))
    s["common/button_sound_on"] = round_svg(88, TEAL_LIGHT, TEAL, extra=speaker(88, True))
    s["common/button_sound_off"] = round_svg(88, "#8a86a0", "#4a4660", extra=speaker(88, False))
    s["common/images/frame"] = panel_svg(300, 360, PARCHMENT, r=20)
    fr = "".join(rect(*r_, fill=WOOD_DARK) for r_ in ((0, 0, 1480, 14), (0, 674, 1480, 14), (0, 0, 14, 688), (1466, 0, 14, 688)))
    fr += rect(7, 7, 1466, 674, "none", 10, GOLD_DARK, 4)
    s["common/interface_game/frame"] = svg_doc(1480, 688, fr)
    s["common/interface_game/panel"] = svg_doc(1480, 80, rect(0, 0, 1480, 80, "url(#pp)") + line(0, 2, 1480, 2, GOLD_DARK, 4),
                                               lin("pp", 0, 0, 0, 80, [(0, PARCHMENT), (1, "#d9c08e")]))
    s["common/interface_game/clock"] = button_svg(220, 70, VIOLET, NIGHT, GOLD_DARK, "c")
    s["common/interface_game/no_time"] = svg_doc(240, 90, rect(4, 4, 232, 82, "none", 30, ROSE, 8, 0.9)
                                                 + rect(14, 14, 212, 62, "none", 24, ROSE, 3, 0.6))
    s["common/interface_game/bar_frame"] = svg_doc(320, 34, rect(2, 2, 316, 30, NIGHT, 15, GOLD_DARK, 3))
    s["common/interface_game/bar_fill"] = svg_doc(312, 26, rect(0, 0, 312, 26, "url(#f)", 13),
                                                  lin("f", 0, 0, 0, 26, [(0, "#ffe08a"), (1, GOLD_DARK)]))
    s["common/interface_game/exit"] = round_svg(84, ROSE, ROSE_DARK, extra=line(28, 28, 56, 56, CREAM, 8) + line(56, 28, 28, 56, CREAM, 8))
    # the contact shadow every object carries under it (clutter has the same one drawn into its scene)
    s["locations/shadow"] = svg_doc(SHADOW_W, SHADOW_H, soft_ellipse(SHADOW_W / 2, SHADOW_H / 2, SHADOW_W / 2, SHADOW_H / 2))
    s["parts/btn_round"] = round_svg(110, TEAL_LIGHT, TEAL)
    s["parts/btn_round_on"] = round_svg(110, "#ffe08a", GOLD_DARK)
    # menu
    # A panel's slot in the menu list: the card below a band of headroom.
    top = 100
    s["menu/data/back_panel"] = svg_doc(
        540, 440, rect(4, top + 8, 532, 330, INK, 30, op=0.35) + rect(4, top + 2, 532, 330, "url(#p)", 30, GOLD_DARK, 5)
        + rect(16, top + 14, 508, 306, "none", 18, GOLD, 2), lin("p", 0, top, 0, 440, [(0, CREAM), (1, PARCHMENT)]),
        note="A panel's slot in the menu list. The card fills the lower 340 units; the\n"
             "clear band above is headroom, so the card ends below the screen's top\n"
             "strip where the list centres its panels.")
    s["menu/data/button"] = button_svg(220, 80, TEAL_TITLED, TEAL)
    lock = rect(20, 34, 24, 20, GOLD, 3, INK, 2) + path("M24 34 L24 28 Q32 18 40 28 L40 34", "none", INK, 3)
    s["menu/data/button_close"] = button_svg(220, 80, "#8a86a0", "#4a4660", "#3e3a52", "bc", lock)
    s["menu/data/energy"] = svg_doc(64, 64, circle(32, 32, 29, NIGHT, GOLD_DARK, 3) + bolt(32, 32, 1.1))
    s["menu/data/info_panel"] = plate_svg("#d8cbe6", "#6a6480", padlock(50, False),
                                          "The plate on a locked picture: a padlock on the left, the missing stars\n"
                                          "written right of the middle.")
    s["menu/data/info_panel_open"] = plate_svg("#fff0c0", GOLD, padlock(172, True),
                                               "The plate on a picture that can be unlocked now: an open padlock.")
    s["menu/data/mode"] = round_svg(84, CREAM, PARCHMENT, GOLD_DARK, px=52)
    s["menu/data/txt"] = svg_doc(56, 56, "".join(line(10, 14 + k * 10, 46 - (k % 2) * 10, 14 + k * 10, INK, 4) for k in range(4)),
                                 px_w=36, px_h=36)
    s["menu/data/silhouette"] = svg_doc(56, 56, path("M28 8 Q40 8 40 20 Q40 30 32 33 L44 48 L12 48 L24 33 Q16 30 16 20 Q16 8 28 8 Z", INK),
                                        px_w=36, px_h=36)
    s["menu/data/star"] = star_svg(48, True)
    s["menu/data/star_close"] = star_svg(48, False)
    defs = lin("mb", 0, 0, 0, 768, [(0, NIGHT), (0.6, VIOLET), (1, DUSK)])
    mb = rect(0, 0, 1480, 768, "url(#mb)")
    rnd = random.Random("menu")
    for i in range(90):
        mb += circle(rnd.uniform(0, 1480), rnd.uniform(0, 500), rnd.uniform(0.8, 2.5), CREAM, op=rnd.uniform(0.3, 1))
    mb += path("M0 620 Q 250 520 520 600 T 1000 580 T 1480 600 L1480 768 L0 768 Z", "#2a2346")
    mb += path("M0 690 Q 300 620 640 680 T 1480 670 L1480 768 L0 768 Z", "#1c1834")
    for i in range(40):
        x, y = rnd.uniform(0, 1480), rnd.uniform(600, 740)
        d, g = glow("w%d" % i, x, y, rnd.uniform(10, 22), GOLD, 0.8)
        defs += d
        mb += g
    s["menu/data/bkg"] = svg_doc(1480, 768, mb, defs)
    s["menu/data/header"] = svg_doc(1480, 110, rect(0, 6, 1480, 104, "url(#h)") + line(0, 6, 1480, 6, GOLD_DARK, 6),
                                    lin("h", 0, 6, 0, 110, [(0, VIOLET), (1, NIGHT)]),
                                    note="The menu's bottom bar: counters and window buttons; gold edge on top.")
    s["menu/data/counter"] = button_svg(230, 70, NIGHT, VIOLET, GOLD_DARK, "ct")
    s["menu/data/energy_timer"] = button_svg(300, 90, NIGHT, VIOLET, GOLD_DARK, "et", bolt(40, 44, 1.1))
    s["menu/data/btn_header"] = round_svg(100, "#ffe08a", GOLD_DARK, WOOD_DARK)
    s["menu/panel_name"] = svg_doc(300, 56, poly([(0, 6), (300, 6), (282, 28), (300, 50), (0, 50), (18, 28)], GOLD, WOOD_DARK, 3)
                                   + rect(22, 11, 256, 34, CREAM, 6))
    # modal windows
    s["modals/bank/panel_on"] = button_svg(260, 90, "#ffe08a", GOLD_DARK, WOOD_DARK, "on")
    s["modals/bank/panel_off"] = button_svg(260, 90, "#8a86a0", "#4a4660", "#3e3a52", "off")
    s["modals/bank/offer"] = panel_svg(280, 320, CREAM, GOLD, r=20)
    for tab, icon in (("tools", compass_icon(44, 40, 1.1)), ("energy", bolt(44, 40, 1.1))):
        s["modals/inventory/images/button_%s_on" % tab] = button_svg(220, 80, "#ffe08a", GOLD_DARK, WOOD_DARK, "on", icon)
        s["modals/inventory/images/button_%s_off" % tab] = button_svg(220, 80, "#8a86a0", "#4a4660", "#3e3a52", "off", icon)
    s["modals/store/images/buy_button"] = button_svg(180, 64, TEAL_TITLED, TEAL)
    s["modals/store/images/buy_button_on"] = button_svg(180, 64, "#ffe08a", GOLD_DARK, WOOD_DARK)
    s["modals/common/window"] = panel_svg(800, 540)
    s["modals/common/window_small"] = panel_svg(640, 420)
    s["modals/common/header"] = svg_doc(480, 84, poly([(0, 12), (480, 12), (450, 42), (480, 72), (0, 72), (30, 42)], ROSE, ROSE_DARK, 4)
                                        + rect(40, 20, 400, 44, ROSE_DARK, 8, op=0.35))
    s["modals/common/btn_ok"] = button_svg(210, 74, TEAL_TITLED, TEAL)
    s["modals/common/btn_cancel"] = button_svg(210, 74, ROSE_TITLED, ROSE_DARK, WOOD_DARK, "bc")
    s["modals/common/btn_close"] = round_svg(76, ROSE, ROSE_DARK, WOOD_DARK, line(26, 26, 50, 50, CREAM, 7) + line(50, 26, 26, 50, CREAM, 7))
    s["modals/common/text_bg"] = svg_doc(560, 200, rect(2, 2, 556, 196, "#fff8e6", 16, GOLD, 2, 0.9))
    d, g = glow("gl", 210, 210, 205, "#fff1b0", 0.9)
    s["modals/common/glow"] = svg_doc(420, 420, g, d)
    book = rect(10, 20, 1140, 630, WOOD_DARK, 30) + rect(30, 30, 540, 600, CREAM, 16, GOLD_DARK, 3)
    book += rect(590, 30, 540, 600, CREAM, 16, GOLD_DARK, 3) + rect(570, 24, 20, 620, WOOD, 6)
    for k in range(14):
        book += line(640, 360 + k * 18, 1080, 360 + k * 18, "#d9c7a0", 1.5)
    s["modals/diary/book"] = svg_doc(1160, 660, book)
    s["modals/diary/next"] = round_svg(84, TEAL_LIGHT, TEAL, extra=poly([(32, 22), (60, 42), (32, 62)], CREAM, INK, 2))
    s["modals/diary/prev"] = round_svg(84, TEAL_LIGHT, TEAL, extra=poly([(52, 22), (24, 42), (52, 62)], CREAM, INK, 2))
    # Arrows with no page to turn to: flat grey, no gloss, the arrow hollow.
    for name, pts in (("next", "32,22 60,42 32,62"), ("prev", "52,22 24,42 52,62")):
        s["modals/diary/%s_off" % name] = (
            '<svg xmlns="http://www.w3.org/2000/svg" width="84" height="84" viewBox="0 0 84 84">\n'
            '<circle cx="42" cy="42" r="38" fill="#b9b3a6" stroke="#8a8478" stroke-width="3" stroke-dasharray="6 5"/>'
            '<polygon points="%s" fill="none" stroke="#6e685e" stroke-width="4" stroke-linejoin="round"/>\n</svg>\n' % pts)
    # settings window: its panel, the volume buttons and level, the plate of
    # the way to play under the game clock
    s["modals/settings/window"] = panel_svg(940, 660)
    s["modals/settings/minus"] = round_svg(72, TEAL_LIGHT, TEAL, extra=line(22, 36, 50, 36, CREAM, 8))
    s["modals/settings/plus"] = round_svg(72, TEAL_LIGHT, TEAL, extra=line(22, 36, 50, 36, CREAM, 8) + line(36, 22, 36, 50, CREAM, 8))
    s["modals/settings/level_frame"] = svg_doc(300, 34, rect(2, 2, 296, 30, NIGHT, 15, GOLD_DARK, 3))
    s["modals/settings/level"] = svg_doc(292, 26, rect(0, 0, 292, 26, "url(#lv)", 13),
                                         lin("lv", 0, 0, 0, 26, [(0, "#ffe08a"), (1, GOLD_DARK)]))
    s["common/interface_game/mode_plate"] = svg_doc(180, 34, rect(2, 2, 176, 30, NIGHT, 15, GOLD_DARK, 2, 0.9))
    # result scene and loading screen backgrounds
    rnd = random.Random("won")
    defs = lin("wb", 0, 0, 0, 768, [(0, VIOLET), (1, NIGHT)])
    d, g = glow("wg", 740, 330, 520, GOLD, 0.45)
    wb = rect(0, 0, 1480, 768, "url(#wb)") + g
    for i in range(30):
        cx, cy = rnd.uniform(0, 1480), rnd.uniform(0, 768)
        wb += poly(star_points(cx, cy, rnd.uniform(6, 16), rnd.uniform(3, 6)), GOLD, op=rnd.uniform(0.3, 0.8))
    s["won/bkg"] = svg_doc(1480, 768, wb, defs + d)
    s["won/panel"] = panel_svg(440, 170, CREAM, GOLD, r=22)
    s["parts/won_ribbon"] = svg_doc(760, 200, poly([(0, 40), (760, 40), (710, 100), (760, 160), (0, 160), (50, 100)], ROSE, ROSE_DARK, 5)
                                    + rect(70, 50, 620, 100, ROSE_DARK, 16, op=0.3))
    rnd = random.Random("loading")
    defs = lin("lb", 0, 0, 0, 768, [(0, NIGHT), (0.7, VIOLET), (1, DUSK)])
    lb = rect(0, 0, 1480, 768, "url(#lb)")
    for i in range(120):
        lb += circle(rnd.uniform(0, 1480), rnd.uniform(0, 520), rnd.uniform(0.8, 2.6), CREAM, op=rnd.uniform(0.3, 1))
    lb += path("M0 560 Q 300 420 640 520 T 1480 500 L1480 768 L0 768 Z", "#2a2346")
    lb += path("M0 640 Q 380 560 760 630 T 1480 620 L1480 768 L0 768 Z", "#1c1834")
    for i in range(60):
        x, y = rnd.uniform(0, 1480), rnd.uniform(540, 760)
        d, g = glow("l%d" % i, x, y, rnd.uniform(8, 24), GOLD, 0.85)
        defs += d
        lb += g
    s["parts/loading_bkg"] = svg_doc(1480, 768, lb, defs)
    # menu pictures of the cross-promotion and coming-soon entries
    defs = lin("sn", 0, 0, 0, 250, [(0, "#9ec4e8"), (1, "#e8f2fb")])
    sn = rect(0, 0, 360, 250, "url(#sn)") + path("M0 170 Q 90 120 180 160 T 360 150 L360 250 L0 250 Z", "#ffffff")
    for x in (60, 150, 280):
        sn += poly([(x, 80), (x - 30, 170), (x + 30, 170)], LEAF_DARK) + poly([(x, 60), (x - 22, 120), (x + 22, 120)], LEAF)
    rnd = random.Random("snow")
    for i in range(60):
        sn += circle(rnd.uniform(0, 360), rnd.uniform(0, 250), rnd.uniform(1.5, 3.5), "#ffffff", op=0.9)
    s["menu/rooms/ads_open"] = svg_doc(360, 250, sn, defs, 300, 208)
    defs = rad("fog", 180, 125, 200, [(0, DUSK), (1, NIGHT)])
    so = rect(0, 0, 360, 250, "url(#fog)")
    for i in range(5):
        so += ellipse(60 + i * 70, 200 - (i % 2) * 20, 90, 30, CREAM, 0.12)
    so += path("M150 80 Q 150 50 180 50 Q 212 50 212 82 Q 212 104 186 114 L186 140", "none", GOLD, 14)
    so += circle(186, 172, 9, GOLD)
    s["menu/rooms/soon_open"] = svg_doc(360, 250, so, defs, 300, 208)
    return s


# ---------------------------------------------------------------------------
# Window definitions and data sets.

WINDOWS = [  # id, layout, type, animation
    ("INVENTORY_MODAL", "modal/inventory.csb", "usual", "none"),
    ("STORE_MODAL", "modal/store.csb", "usual", "none"),
    ("DIARY_MODAL", "modal/diary.csb", "usual", "none"),
    ("BANK", "modal/bank.csb", "usual", "none"),
    ("BANK_INVITE", "modal/bank_invite.csb", "usual", "none"),
    ("STORE_LOCATION", "modal/store_location.csb", "usual", "none"),
    ("ANIMATION_WINDOW", "modal/award.csb", "anim", "monet"),
    ("ANIMATION_WINDOW_CRYSTALL", "modal/award.csb", "anim", "monet"),
    ("ANIMATION_WINDOW_ENERGY", "modal/award.csb", "anim", "energy"),
    ("ANIMATION_WINDOW_ENERGETIC", "modal/award.csb", "anim", "energy"),
    ("TIMER", "modal/two_btns.csb", "usual", "none"),
    ("DESC_MODAL", "modal/desc.csb", "usual", "none"),
    ("INFO_WITH_THREE_BTNS", "modal/three_btns.csb", "usual", "none"),
    ("ONE_BTN_AND_CLOSE", "modal/one_btn.csb", "usual", "none"),
    ("CLOSE_NOTE_MODAL", "modal/note.csb", "usual", "none"),
    ("LOSS_CARD", "modal/loss.csb", "usual", "none"),
    ("QUIT_MODAL", "modal/two_btns.csb", "usual", "none"),
    ("SETTINGS_MODAL", "modal/settings.csb", "usual", "none"),
]

SND_YES = "music/effects/common/sound_yes.mp3"
SND_NO = "music/effects/common/sound_no.mp3"
SND_OUT = "music/effects/sound_out_from_inventory.mp3"


def close(node, window, title="", audio=""):
    return (node, title, "close", window, audio)


def wired(node, title):
    """A button whose command the program installs; the data gives its title."""
    return (node, title, "none", "", "")


def dialog(header, text, sprite=None, btns=(), animated=""):
    return dict(btns=list(btns), texts=[("txt_header", header)], scrolls=[("scroll", text)],
                sprites=[("sprite", sprite)] if sprite else [], animated=animated)


DATASETS = {
    "MODAL_INVENTORY": dict(btns=[close("menu", "INVENTORY_MODAL", "", SND_OUT)], texts=[("name_window", "Inventory")],
                            scrolls=[], sprites=[], animated=""),
    "MODAL_STORE_DATA": dict(btns=[close("menu", "STORE_MODAL", "", SND_OUT)],
                             texts=[("name_window", "Store"), ("container_money_cristal.your_money", "YOU_HAVE")],
                             scrolls=[], sprites=[], animated=""),
    "MODAL_DIARY_DATA": dict(btns=[close("menu", "DIARY_MODAL", "", "music/effects/click_on_diary.mp3")],
                             texts=[("name_window", "diary_title")], scrolls=[], sprites=[], animated=""),
    # The window catalogue wires the bank's "exit" and the invitation's "ok"
    # (and the end of a game rewires the bank's "exit"); a data set entry for
    # the same button would replace that command at every opening.
    "MODAL_DATA_BANK": dict(btns=[], texts=[("name_window", "Bank")], scrolls=[], sprites=[], animated=""),
    "MODAL_INVITE_BANK": dialog("invite_header", "invite_text", "menu/data/icon_bank.png",
                                [close("cancel", "BANK_INVITE", "No", SND_NO), close("menu", "BANK_INVITE")]),
    # No "menu" button here: the menu wires it to close the store and a game
    # to close it and resume its clock; a button of the data set would
    # replace the game's wiring each time the store opens. No title either:
    # the store names the tool it offers.
    "MODAL_DATA_STORE_LOCATION": dict(btns=[], texts=[], scrolls=[], sprites=[], animated=""),
    "MONET_AWARD": dict(btns=[], texts=[("txt_header", "award_coins")], scrolls=[],
                        sprites=[("award.sprite", "common/currency_coin_big.png")], animated="award"),
    "CRYSTALL_AWARD": dict(btns=[], texts=[("txt_header", "award_crystals")], scrolls=[],
                           sprites=[("award.sprite", "common/currency_crystal_big.png")], animated="award"),
    "ENERGY_AWARD": dict(btns=[], texts=[("txt_header", "award_energy")], scrolls=[],
                         sprites=[("award.sprite", "common/energy_big.png")], animated="award"),
    "ENERGETIC": dict(btns=[], texts=[("txt_header", "award_coffee")], scrolls=[],
                      sprites=[("award.sprite", "tools/coffee.png")], animated="award"),
    "MODAL_DATA_EXIT_GAME": dict(dialog("exit_header", "exit_text"),
                                 note="The game wires the three buttons itself (resume, resume, leave); a\n"
                                      "button listed here would replace that wiring with a button that does\n"
                                      "nothing."),
    "NO_INET_DATA": dialog("no_inet_header", "no_inet_text", None,
                           [close("ok", "ONE_BTN_AND_CLOSE", "OK", SND_YES), close("menu", "ONE_BTN_AND_CLOSE")]),
    "ADS_NO_AVAILABLE": dialog("ads_none_header", "ads_none_text", "common/video.png",
                               [close("ok", "ONE_BTN_AND_CLOSE", "OK", SND_YES), close("menu", "ONE_BTN_AND_CLOSE")]),
    "BLOCK_LOCATION": dialog("block_header", "block_text", None,
                             [close("ok", "ONE_BTN_AND_CLOSE", "OK", SND_YES), close("menu", "ONE_BTN_AND_CLOSE")]),
    "MODAL_WAIT_FOR_UPDATE": dialog("wait_update_header", "wait_update_text", None,
                                    [wired("ok", "estimate!"), close("menu", "ONE_BTN_AND_CLOSE")]),
    "TIMER_DATA": dialog("timer_header", "timer_use_text", "tools/watch.png", [wired("ok", "USE"), wired("cancel", "No")]),
    "BUY_DATA": dialog("buy_time_header", "buy_time_text", "tools/watch.png", [wired("ok", "Buy!"), wired("cancel", "No")]),
    "USE_ENERGITC": dialog("coffee_tool", "use_coffee_text", "tools/coffee.png",
                           [wired("ok", "USE"), close("cancel", "TIMER", "No", SND_NO), close("menu", "TIMER")]),
    "NOT_ENERGY_DATA": dialog("not_energy_header", "not_energy_text", "tools/coffee.png",
                              [wired("ok", "Buy!"), wired("cancel", "No"), wired("menu", "")]),
    "BUY_DATA_ENERGITC": dialog("coffee_tool", "buy_coffee_text", "tools/coffee.png",
                                [wired("ok", "Buy!"), close("cancel", "TIMER", "No", SND_NO), close("menu", "TIMER")]),
    "ADS_VIEW": dialog("ads_view_header", "ads_view_text", "common/video.png",
                       [wired("ok", "Yes"), close("cancel", "TIMER", "No", SND_NO), close("menu", "TIMER")]),
    "BUY_DATA_POINTER": dialog("pointer_tool", "buy_pointer_text", "tools/compass.png",
                               [wired("ok", "Buy!"), close("cancel", "TIMER", "No", SND_NO), close("menu", "TIMER")]),
    "MODAL_USE_ENERGITC_FROM_INVENTORY": dialog("coffee_tool", "use_coffee_text", "tools/coffee.png",
                                                [wired("ok", "USE"), close("cancel", "TIMER", "No", SND_NO), close("menu", "TIMER")]),
    "MODAL_DESC_DATA": dict(btns=[close("menu", "DESC_MODAL", "", SND_OUT), close("ok", "DESC_MODAL", "OK", SND_YES)],
                            texts=[], scrolls=[], sprites=[], animated=""),
    # Story windows of diary entries (opened by the content, not by the program's own flows).
    "MODAL_STORY_DATA": dict(btns=[close("menu", "CLOSE_NOTE_MODAL"), close("ok", "CLOSE_NOTE_MODAL", "NEXT_PAGE", SND_YES)],
                             texts=[("txt_header", "note_title")], scrolls=[], sprites=[], animated=""),
    "MODAL_LOSS_DATA": dict(btns=[], texts=[("txt_header", "loss_header")], scrolls=[], sprites=[], animated="",
                            note='The program wires the card\'s buttons: "Try again" and "Menu" (the cross too).'),
    "MODAL_QUIT_DATA": dialog("quit_header", "quit_text", "menu/data/icon_diary.png",
                              [close("cancel", "QUIT_MODAL", "No", SND_NO), close("menu", "QUIT_MODAL")]),
    # The program wires every button of the settings window itself.
    "MODAL_SETTINGS_DATA": dict(btns=[], texts=[("txt_header", "settings_title"), ("label_mode", "settings_mode"),
                                                ("label_music", "settings_music"), ("label_effects", "settings_effects"),
                                                ("label_language", "settings_language"),
                                                ("row_fullscreen.label_fullscreen", "settings_fullscreen"),
                                                ("not_saved", "settings_not_saved")],
                                scrolls=[], sprites=[], animated=""),
}


# ---------------------------------------------------------------------------

def author_location(packtool, index):
    """One location's files, texts, picture lines and report.  Its random
    sources are its own, so the locations are authored apart (and at once)."""
    loc_id, scene, en, ru, objs = LOCATIONS[index]
    files, texts, pictures = {}, {}, []

    def put(rel, text):
        files[rel] = text

    log = io.StringIO()
    with contextlib.redirect_stdout(log):
        level = SCENERY[loc_id]
        rnd = random.Random("scene-" + loc_id)
        defs, body, surfaces = scene(rnd)
        body += level["props"](rnd)
        front_defs, front_body = level["front"](rnd)
        scene_px = rendered(packtool, defs, body)
        # The scene's key colour: what objects and clutter are graded toward.
        key = [int(round(c)) for c in mean_colour(scene_px, 0, TOP_RESERVED, FRAME_W, FRAME_H)]
        grade = grade_of(loc_id, key)
        pics = emoji_pictures(packtool, [(n, cp) for n, cp, _, _ in objs], grade)
        clutter_pics = emoji_pictures(packtool, CLUTTER[loc_id], grade)
        shapes, kinds = check_outlines(loc_id, objs, pics, clutter_pics)
        front_px = rendered(packtool, front_defs, front_body)
        placements = place_objects(loc_id, surfaces, objs, pics, front_px, scene_px, key)
        clutter = place_clutter(loc_id, surfaces, placements, pics, kinds, shapes, clutter_pics, front_px, scene_px, key)

        scenery = ["# %s: written by tools/assets/author_pack.py for tools/layouts/make_location_layouts.py." % loc_id,
                   "# clutter NAME PICTURE X Y SCALE ROTATION FLIP RED GREEN BLUE   (layout units, y up; drawn in this order)",
                   "# shadow OBJECT X Y SCALE   (the contact shadow in the object's own picture pixels)"]
        shadows = ""
        used = set()
        for name, kind, cx, cy, scale, rot, flip, tint, box in clutter:
            w, h, _ = clutter_pics[kind]
            shadows += shadow_svg(cx, box[3] - (box[3] - box[1]) * SHADOW_SINK, w * scale)
            scenery.append("clutter %s clutter/%s/%s.png %s %s %s %s %d %d %d %d" % (
                name, loc_id, kind, fmt(cx), fmt(FRAME_H - cy), fmt(scale), fmt(rot), flip, tint[0], tint[1], tint[2]))
            used.add(kind)
        for name, _, _, _ in objs:
            w, h, _ = pics[name]
            scenery.append("shadow %s %s %s %s" % (name, fmt(w / 2.0), fmt(h * SHADOW_SINK), fmt(SHADOW_WIDTH * w / SHADOW_W)))
        put("art/locations/%s/scenery.txt" % loc_id, "\n".join(scenery) + "\n")
        put("art/locations/%s/bkg.svg" % loc_id,
            svg_doc(FRAME_W, FRAME_H, body + shadows, defs, int(FRAME_W * PICTURE_SCALE), int(FRAME_H * PICTURE_SCALE)))
        put("art/locations/%s/front.svg" % loc_id,
            svg_doc(FRAME_W, FRAME_H, front_body, front_defs, int(FRAME_W * PICTURE_SCALE), int(FRAME_H * PICTURE_SCALE)))
        texts["loc_" + loc_id] = (en, ru)
        items = []
        for name, cp, oen, oru in objs:
            texts[name] = (oen, oru)
            pictures.append("object %s %d %s objects/%s.png objects/%s_silhouette.png" % (cp, OBJECT_PX, grade, name, name))
            descs = []
            for cx, cy, scale, rot, (alpha, r, g, b), _, _ in placements[name]:
                descs.append(xml_elem("desc", [("x", fmt(cx)), ("y", fmt(FRAME_H - cy)), ("scaleX", fmt(scale)),
                                               ("scaleY", fmt(scale)), ("rotation", fmt(rot)), ("alpha", alpha),
                                               ("red", r), ("green", g), ("blue", b)], indent=3))
            items.append(xml_elem("sprite", [("name", name), ("equal_sprite", "objects/%s_silhouette.png" % name),
                                             ("sprite", "objects/%s.png" % name)], descs, indent=2))
        for kind, cp in CLUTTER[loc_id]:
            if kind in used:
                pictures.append("object %s %d %s clutter/%s/%s.png" % (cp, OBJECT_PX, grade, loc_id, kind))
        put("data/locations/%s.xml" % loc_id, '<?xml version="1.0" encoding="utf-8"?>\n'
            '<!-- %s: objects hidden in the scene; x and y are layout units of the 1480 x 688 frame, '
            'y up, the object centred on the point. -->\n' % en
            + xml_elem("location", [("id", loc_id), ("music", "music/locations/%s.mp3" % loc_id), ("name", "loc_" + loc_id),
                                    ("path_csb", "locations/%s.csb" % loc_id)], [xml_elem("items", [], items, 1)], 0))
        # the menu's and the diary's pictures of the room show its clutter too
        pictures.append("stamp locations/%s/bkg.png locations/%s/scenery.txt parts/%s_room.png" % (loc_id, loc_id, loc_id))
        pictures.append("thumb parts/%s_room.png 300 208 menu/rooms/%s_open.png" % (loc_id, loc_id))
        pictures.append("grey menu/rooms/%s_open.png menu/rooms/%s_close.png" % (loc_id, loc_id))
        pictures.append("thumb parts/%s_room.png 480 320 diary/%s.png" % (loc_id, loc_id))
    return files, texts, pictures, log.getvalue()


def author(packtool):
    """Write every file of the tool's folders into OUT."""
    texts = dict(TEXTS)
    pictures = ["# Pictures made by the build from emoji, other pictures and text.",
                "# emoji HEX SIZE OUT [SILHOUETTE] | object HEX SIZE GRADE OUT [SILHOUETTE] | stamp IN SCENERY OUT |",
                "# grey IN OUT | thumb IN W H OUT | compose BG FG FRACTION OUT |",
                "# banner BG PX RRGGBB YFRAC OUT \"TEXT\"   (paths are pack paths; parts/ is build-private)", ""]

    # --- locations
    rooms = []
    with concurrent.futures.ProcessPoolExecutor(max_workers=max(1, min(len(LOCATIONS), len(os.sched_getaffinity(0))))) as pool:
        done = list(pool.map(functools.partial(author_location, packtool), range(len(LOCATIONS))))
    for (loc_id, _, _, _, _), (files, loc_texts, loc_pictures, log) in zip(LOCATIONS, done):
        sys.stdout.write(log)
        for rel, text in files.items():
            write(rel, text)
        texts.update(loc_texts)
        pictures += loc_pictures
        rooms.append(loc_id)
    write("data/all_rooms.xml", xml_doc("locations", [xml_elem("location", [("path", "data/locations/%s.xml" % r)]) for r in rooms],
                                        "The journey through Lumivale, in order."))
    menu = []
    for i, r in enumerate(rooms):
        menu.append(xml_elem("room", [("number", i), ("type", 0), ("id", r), ("bkg", "menu/data/back_panel.png"), ("scale", 1),
                                      ("url", ""), ("market_url", ""), ("close_sprite", "menu/rooms/%s_close.png" % r),
                                      ("open_sprite", "menu/rooms/%s_open.png" % r)]))
    menu.append(xml_elem("room", [("number", len(rooms)), ("type", 1), ("id", "winter_tales"), ("bkg", "menu/data/back_panel.png"),
                                  ("scale", 1), ("url", "https://lumivale.example/winter"),
                                  ("market_url", "market://details?id=com.lumivale.winter"),
                                  ("close_sprite", "menu/rooms/ads_close.png"), ("open_sprite", "menu/rooms/ads_open.png")]))
    menu.append(xml_elem("room", [("number", len(rooms) + 1), ("type", 2), ("id", "coming_soon"), ("bkg", "menu/data/back_panel.png"),
                                  ("scale", 1), ("url", "https://lumivale.example/"),
                                  ("market_url", "market://details?id=com.lumivale.game"),
                                  ("close_sprite", "menu/rooms/soon_close.png"), ("open_sprite", "menu/rooms/soon_open.png")]))
    write("data/menu.xml", xml_doc("rooms", menu, "Menu list: type 0 location, 1 cross-promotion, 2 coming soon."))
    pictures += ["grey menu/rooms/ads_open.png menu/rooms/ads_close.png", "grey menu/rooms/soon_open.png menu/rooms/soon_close.png"]

    # --- services
    svc = "data/services/"
    write(svc + "location/service.xml", xml_doc("locations", [
        xml_elem("location", [("isopen", 1 if r == rooms[0] else 0), ("id", r)],
                 [xml_elem("demand", [("monet", OPEN_DEMANDS[r][0]), ("star", OPEN_DEMANDS[r][1])], indent=2)] if r in OPEN_DEMANDS else None)
        for r in rooms], "Which locations are open at start, and the coins and total stars that open the others."))
    write(svc + "ads/service.xml", xml_doc("ads", [xml_elem("award", [("monet", 150)])], "Coins for one watched video."))

    def progress(values, comment):
        return xml_doc("locations", [xml_elem("location", [("id", r)],
                                              [xml_elem("data", [("point", fmt(v)), ("star", s)], indent=2) for s, v in values(r)])
                                     for r in rooms], comment)
    write(svc + "location_progress/points_for_star.xml",
          progress(lambda r: [(s + 1, v + 10 * rooms.index(r)) for s, v in enumerate(POINTS_FOR_STAR)],
                   "Points to collect while at star - 1 stars to reach the star."))
    write(svc + "location_progress/award.xml",
          progress(lambda r: list(enumerate(AWARD_POINTS)), "Points one won game gives at the location's current star count."))
    write(svc + "location_progress/count_subject.xml",
          progress(lambda r: list(enumerate(COUNT_SUBJECT)), "Objects to find at the location's current star count."))
    write(svc + "location_progress/award_monet.xml",
          progress(lambda r: [(s, v + 0.5 * rooms.index(r)) for s, v in enumerate(COIN_FACTOR)],
                   "Coin factor of a won game (times monet_ads_for_view) at the current star count."))
    write(svc + "location_energy/service.xml",
          progress(lambda r: [(s, ENERGY_BASE[r] + (1 if s >= 3 else 0)) for s in range(6)],
                   "Energy factor of one game (times the balance variable energy) at the current star count."))
    write(svc + "tools/service.xml", xml_doc("tools", [
        xml_elem("item", [("type", t), ("sprite", sp), ("price", pr), ("describe", de), ("id", i), ("category", c), ("countdef", n)])
        for t, sp, pr, de, i, c, n in TOOLS], "The three tools: picture, texts and the count a new player owns."))
    write(svc + "tools/energy.xml", xml_doc("tools", [xml_elem("item", [("type", "ENERGETIC"), ("add", 10)])],
                                            "Energy a cup of coffee adds on top of increase_energy."))
    write(svc + "user_service/service.xml", xml_doc("levels", [
        xml_elem("level", [("star", s), ("koef_max_energy", fmt(1 + s * 0.02))]) for s in range(31)],
        "Every total of stars a player can reach (6 locations x 5 stars)."))
    write(svc + "hints/service.xml", xml_doc("hints", [xml_elem("hint", [("value", "hint_%d" % i)]) for i in range(1, 9)],
                                             "Hints shown on the loading screens."))
    write(svc + "store/service.xml", xml_doc("store", [
        xml_elem("product", [("type", t), ("count", n)], [xml_elem("item", [("currency", c), ("price", fmt(p))], indent=2)])
        for t, n, c, p in STORE], "Products on sale: count per purchase, currency and price factor (times the tool's base price)."))
    demands, sugets = [], []
    for sid, how, loc, header, page in DIARY:
        isopen = how[1] if how[0] == "flag" else 0
        can_open = how[2] if how[0] == "flag" else 0
        star_id, star_val = (how[1], how[2]) if how[0] == "stars" else ("", -1)
        loc_id = how[1] if how[0] == "location" else ""
        demands.append(xml_elem("demand", [("suget_id", sid), ("isopen", isopen), ("can_open", can_open)], [
            xml_elem("star_on_location", [("id", star_id), ("value", star_val)], indent=2),
            xml_elem("can_open_location", [("id", loc_id)], indent=2)]))
        texts["diary_%s_header" % sid] = header
        texts["diary_%s_text" % sid] = page
        texts["story_%s_pic" % sid] = ("diary/%s.png" % loc, "diary/%s.png" % loc)
        items = [] if isopen else [xml_elem("item", [("src", "story_%s_pic" % sid), ("text", "diary_%s_text" % sid),
                                                     ("modal", "CLOSE_NOTE_MODAL"), ("path_src", "picture"),
                                                     ("path_text", "scroll"), ("modal_data", "MODAL_STORY_DATA")], indent=2)]
        sugets.append(xml_elem("suget", [("id", sid), ("text_diary", "diary_%s_text" % sid), ("sprite_diary", "diary/%s.png" % loc),
                                         ("header_diary", "diary_%s_header" % sid)], items))
    write(svc + "suget_demand/service.xml", xml_doc("demands", demands,
          "When diary entries open: a flag, the opening of a location, or an exact star count on a location (-1: no such demand)."))
    write(svc + "suget/service.xml", xml_doc("sugets", sugets, "Diary entries and the story windows shown when they open."))
    write(svc + "currency/service.xml", xml_doc("currencies", [
        xml_elem("currency", [("type", "monet_cur_type"), ("spritepath", "common/currency_coin.png")]),
        xml_elem("currency", [("type", "crystall_cur_type"), ("spritepath", "common/currency_crystal.png")])], "Currency pictures."))
    write(svc + "start/currencies.xml", xml_doc("currencies", [
        xml_elem("currency", [("type", "monet_cur_type"), ("value", 300)]),
        xml_elem("currency", [("type", "crystall_cur_type"), ("value", 10)])], "What a new player owns."))
    write(svc + "balance/service.xml", xml_doc("items", [xml_elem("item", [("name", n), ("value", fmt(v))]) for n, v in BALANCE],
                                               "Economy scale: every factor of the other tables is multiplied by these."))
    write(svc + "iap/service.xml", xml_doc("iaps", [xml_elem("iap", [("name", n), ("award_crystall", c), ("award_coin", m)])
                                                    for n, c, m in IAP], "Bank packs by store product id."))
    write(svc + "modal/service.xml", xml_doc("modals", [xml_elem("modal", [("id", i), ("path", p), ("type", t), ("data", d)])
                                                        for i, p, t, d in WINDOWS], "Every window: its layout and kind."))
    sets = []
    for sid, ds in DATASETS.items():
        if ds.get("note"):
            sets.append(xml_note(ds["note"]))
        sets.append(xml_elem("modal_data", [("id", sid), ("is_swallow", 1)], [
            xml_elem("btns", [], [xml_elem("btn", [("name", n), ("value", v), ("act", a), ("data", d), ("audio", au)], indent=3)
                                  for n, v, a, d, au in ds["btns"]], 2),
            xml_elem("texts", [], [xml_elem("text", [("name", n), ("value", v)], indent=3) for n, v in ds["texts"]], 2),
            xml_elem("scrolls", [], [xml_elem("scroll", [("name", n), ("value", v)], indent=3) for n, v in ds["scrolls"]], 2),
            xml_elem("sprites", [], [xml_elem("sprite", [("name", n), ("value", v)], indent=3) for n, v in ds["sprites"]], 2),
            xml_elem("animated", [("node", ds["animated"])], indent=2)]))
    write(svc + "modal_data/service.xml", xml_doc("modals", sets, "Window contents: buttons, texts, scroll texts, pictures."))

    # --- pictures
    for rel, svg in ui_svgs().items():
        write("art/%s.svg" % rel, svg)
    pictures += [
        "", "# tools, currencies and icons",
        "emoji 1F9ED 160 tools/compass.png", "emoji 231A 160 tools/watch.png", "emoji 2615 160 tools/coffee.png",
        "emoji 1FA99 64 common/currency_coin.png", "emoji 1F48E 64 common/currency_crystal.png",
        "emoji 1FA99 200 common/currency_coin_big.png", "emoji 1F48E 200 common/currency_crystal_big.png",
        "emoji 26A1 200 common/energy_big.png", "emoji 1FA99 56 common/money_mini.png", "emoji 1F3AC 120 common/video.png",
        "emoji 1F392 72 menu/data/icon_tools.png", "emoji 1F3EA 72 menu/data/icon_store.png",
        "emoji 1F4D4 72 menu/data/icon_diary.png", "emoji 1F4B0 72 menu/data/icon_bank.png",
        "emoji 2699 72 menu/data/icon_settings.png",
        "emoji 23F0 220 common/interface_game/clock_animation.png",
        "compose parts/btn_round.png tools/compass.png 0.6 common/interface_game/compass.png",
        "compose parts/btn_round_on.png tools/compass.png 0.6 common/interface_game/compass_on.png",
        "grey common/interface_game/compass.png common/interface_game/no_compass.png",
        "compose parts/btn_round.png tools/watch.png 0.6 common/interface_game/timer.png",
        "compose parts/btn_round_on.png tools/watch.png 0.6 common/interface_game/timer_on.png",
        "grey common/interface_game/timer.png common/interface_game/no_timer.png",
        "", "# pictures with words, one per language",
        'banner parts/loading_bkg.png 150 F7E7C4 0.36 scenes/loading_en.png "Lumivale"',
        'banner parts/loading_bkg.png 150 F7E7C4 0.36 scenes/loading_ru.png "Люмивейл"',
        'banner parts/won_ribbon.png 76 FFF3C8 0.5 won/you_won_en.png "Well done!"',
        'banner parts/won_ribbon.png 76 FFF3C8 0.5 won/you_won_ru.png "Отлично!"',
    ]
    write("art/pictures.txt", "\n".join(pictures) + "\n")

    # --- languages
    clash = sorted(set(texts) & set(PLAY_TEXTS))
    if clash:
        raise SystemExit("texts with two values: %s" % ", ".join(clash))
    texts.update(PLAY_TEXTS)
    for col, code in ((0, "en"), (1, "ru")):
        words = [xml_elem("word", [("key", k), ("value", v[col])]) for k, v in texts.items()]
        write("lang/%s.xml" % code, xml_doc("words", words, "Texts of the game (%s)." % code))


# ---------------------------------------------------------------------------
# Checking the committed pack against what the tool writes.

def tree_files(root):
    """Paths (relative, '/'-separated) of the files under root's folders
    that the tool writes."""
    found = set()
    for top in FOLDERS:
        for d, _, names in os.walk(os.path.join(root, top)):
            for n in names:
                found.add(os.path.relpath(os.path.join(d, n), root).replace(os.sep, "/"))
    return found


def first_difference(a, b):
    """The line (from 1) where two texts part."""
    la, lb = a.split(b"\n"), b.split(b"\n")
    for i, (x, y) in enumerate(zip(la, lb)):
        if x != y:
            return i + 1
    return min(len(la), len(lb)) + 1


def differences(written, committed):
    """(path, what) for each file where the tree the tool wrote and the
    committed one part, in path order."""
    w, c = tree_files(written), tree_files(committed)
    found = []
    for rel in sorted(w | c):
        if rel in HAND_KEPT:
            if rel in w:
                found.append((rel, "kept by hand, but the tool writes it"))
        elif rel not in c:
            found.append((rel, "written by the tool, not committed"))
        elif rel not in w:
            found.append((rel, "committed, but the tool does not write it (nor is it kept by hand)"))
        else:
            with open(os.path.join(written, rel), "rb") as f:
                a = f.read()
            with open(os.path.join(committed, rel), "rb") as f:
                b = f.read()
            if a != b:
                found.append((rel, "differs from what the tool writes, from line %d" % first_difference(b, a)))
    return found


def main():
    global OUT
    args = sys.argv[1:]
    mode = "write"
    if len(args) == 3 and args[1] == "--out":
        mode, OUT = "out", os.path.abspath(args[2])
    elif len(args) == 2 and args[1] == "--check":
        mode = "check"
    elif len(args) != 1 or args[0].startswith("-"):
        raise SystemExit(__doc__)
    packtool = os.path.abspath(args[0])
    if not os.access(packtool, os.X_OK):
        raise SystemExit("%s: no picture tool there (build the project first)" % args[0])
    if mode != "check":
        author(packtool)
        return
    with tempfile.TemporaryDirectory(prefix="author_pack_") as tmp:
        OUT = tmp
        author(packtool)
        found = differences(tmp, RES)
        count = len(tree_files(tmp))
    for rel, what in found:
        print("res/%s: %s" % (rel, what))
    if found:
        raise SystemExit("%d file(s) of res/ are not what tools/assets/author_pack.py writes: change its tables "
                         "(or keep the file by hand, in HAND_KEPT) and run it" % len(found))
    print("res/ is what tools/assets/author_pack.py writes (%d files; kept by hand: %s)"
          % (count, ", ".join(sorted(HAND_KEPT))))


if __name__ == "__main__":
    main()
