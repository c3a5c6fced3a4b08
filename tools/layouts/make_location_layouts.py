#!/usr/bin/env python3
"""Writes res/locations/<id>.csb for every location file under res/data/locations/.

A location layout is the location's picture, scaled to cover the 1480 x 688
frame of the game, its clutter (plain sprites in the node `clutter`, from
res/art/locations/<id>/scenery.txt), one touch-enabled button per hidden
object, a direct child of the root named like the object, showing the
object's picture with its contact shadow (a sprite below it, z -1, so it
moves and hides with the object), and the location's foreground picture
above them (a plain sprite: it takes no touches, so a tap on the covered
part of an object still reaches the object's button). The game places each button at one of the object's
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
# The node holding the clutter, drawn between the picture and the objects.
CLUTTER = "clutter"
SHADOW_PICTURE = "locations/shadow.png"


def scenery_of(lid):
    """(clutter lines, object -> shadow) of res/art/locations/<id>/scenery.txt."""
    clutter, shadows = [], {}
    p = os.path.join(ART, lid, "scenery.txt")
    if not os.path.exists(p):
        return clutter, shadows
    with open(p, encoding="utf-8") as f:
        for number, text in enumerate(f, 1):
            words = text.split()
            if not words or words[0].startswith("#"):
                continue
            if words[0] == "clutter" and len(words) == 11:
                clutter.append(words[1:])
            elif words[0] == "shadow" and len(words) == 5:
                shadows[words[1]] = words[2:]
            else:
                raise SystemExit("%s:%d: not a clutter or shadow line: %s" % (p, number, text.strip()))
    return clutter, shadows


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
    clutter, shadows = scenery_of(lid)
    if clutter:
        lines.append('    <node name="%s">' % CLUTTER)
        for name, picture, x, y, scale, rot, flip, r, g, b in clutter:
            attrs = '<sprite name="%s" picture="%s" pos="%s %s" scale="%s"' % (name, picture, fmt(x), fmt(y), fmt(scale))
            if fmt(rot) != "0":
                attrs += ' rotation="%s"' % fmt(rot)
            if flip == "1":
                attrs += ' flip-x="true"'
            if (r, g, b) != ("255", "255", "255"):
                attrs += ' color="%s %s %s"' % (r, g, b)
            lines.append("      " + attrs + "/>")
        lines.append("    </node>")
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
        shadow = shadows.get(sp.get("name"))
        if shadow:
            lines.append("    " + attrs + ">")
            lines.append('      <sprite name="shadow" picture="%s" pos="%s %s" scale="%s" z="-1"/>'
                         % (SHADOW_PICTURE, fmt(shadow[0]), fmt(shadow[1]), fmt(shadow[2])))
            lines.append("    </button>")
        else:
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
