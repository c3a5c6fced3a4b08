#!/usr/bin/env python3
"""Writes res/locations/<id>.csb for every location file under res/data/locations/.

A location layout is the location's picture, scaled to cover the 1480 x 688
frame of the game, one touch-enabled button per hidden object, a direct
child of the root named like the object, showing the object's picture, and
the location's foreground picture above them (a plain sprite: it takes no
touches, so a tap on the covered part of an object still reaches the
object's button). The game places each button at one of the object's
placements when a play starts; the layout puts it at the first one, with
that placement's opacity and tint, so a preview shows a sensible scene. Run
it after changing the objects of a location and commit the result:

    python3 tools/layouts/make_location_layouts.py
"""
import os
import sys
import xml.etree.ElementTree as ET

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DATA = os.path.join(ROOT, "res", "data", "locations")
OUT = os.path.join(ROOT, "res", "locations")
ART = os.path.join(ROOT, "res", "art", "locations")
# The foreground's node: drawn after (above) the objects.
FRONT = "front"
# The pictures are drawn at 1.5 pixels per design unit.
PICTURE_SCALE = "0.6667"


def fmt(v):
    s = ("%.2f" % float(v)).rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def layout_for(path):
    loc = ET.parse(path).getroot()
    lid = loc.get("id")
    lines = [
        '<?xml version="1.0" encoding="utf-8"?>',
        "<!-- %s: written by tools/layouts/make_location_layouts.py from data/locations/%s.xml. -->" % (lid, lid),
        '<layout version="1">',
        '  <node name="%s" size="1480 688">' % lid,
        '    <sprite name="bkg" picture="locations/%s/bkg.png" anchor="0 0" pos="0 0" scale="%s"/>' % (lid, PICTURE_SCALE),
    ]
    for sp in loc.find("items").findall("sprite"):
        first = sp.find("desc")
        scale = fmt(first.get("scaleX", "1"))
        scale_y = fmt(first.get("scaleY", "1"))
        scale_attr = scale if scale == scale_y else "%s %s" % (scale, scale_y)
        rot = fmt(first.get("rotation", "0"))
        attrs = '<button name="%s" normal="%s" pos="%s %s" scale="%s"' % (
            sp.get("name"), sp.get("sprite"), fmt(first.get("x")), fmt(first.get("y")), scale_attr)
        if rot != "0":
            attrs += ' rotation="%s"' % rot
        alpha = first.get("alpha", "255")
        if alpha != "255":
            attrs += ' opacity="%s"' % alpha
        colour = tuple(first.get(c, "255") for c in ("red", "green", "blue"))
        if colour != ("255", "255", "255"):
            attrs += ' color="%s"' % " ".join(colour)
        lines.append("    " + attrs + "/>")
    if os.path.exists(os.path.join(ART, lid, "front.svg")):
        lines.append('    <sprite name="%s" picture="locations/%s/front.png" anchor="0 0" pos="0 0" scale="%s"/>'
                     % (FRONT, lid, PICTURE_SCALE))
    lines += ["  </node>", "</layout>", ""]
    return lid, "\n".join(lines)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name in sorted(os.listdir(DATA)):
        if not name.endswith(".xml"):
            continue
        lid, text = layout_for(os.path.join(DATA, name))
        with open(os.path.join(OUT, lid + ".csb"), "w", encoding="utf-8") as f:
            f.write(text)
        print("wrote res/locations/%s.csb" % lid)
    return 0


if __name__ == "__main__":
    sys.exit(main())
