#!/usr/bin/env python3
"""Draws the character kit's art and writes its sprite and icon collections.

Writes, under data/kit/:
  art/...            one SVG per sprite (body, heads, eyes, hair, helmets, armour, firearms)
  icons/...          one 128 px SVG icon per sprite group
  character.json     the sprite collection "Character" (body parts and equipment)
  weapons.json       the sprite collection "Weapons" (two-handed firearms)
  icons.json         the icon collection "WeaponIcons"
firearms.json (the firearm descriptions and clips) is written by hand.

Run from anywhere: python3 scripts/art/kit_art.py
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from kit_looks import (ARM_L, ARM_R, HEAD, TORSO, armour, body_parts, eyes, hair, heads,  # noqa: E402
                       helmets, GREY, GREY_D, HIDES_HAIR)
from kit_svg import Canvas  # noqa: E402
from kit_weapons import SHELL, weapons  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
KIT = os.path.join(ROOT, "data", "kit")

# The game tints non-"Style" hair dark brown; icons show it the way the hero wears it.
HAIR_TINT = (0.2376544, 0.1144, 0.0)


def tinted(hex_colour):
    c = [int(hex_colour[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(v * t):02x}" for v, t in zip(c, HAIR_TINT))


def slug(text):
    return text.lower().replace(" ", "_").replace("/", "_").replace("[", "").replace("]", "").replace("-", "")


def write(rel, text):
    full = os.path.join(KIT, rel)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(text)
    return "kit/" + rel


def sprite(name, rel, canvas, shapes):
    return {"name": name, "path": write(rel, canvas.svg(shapes)), "size": canvas.size, "pivot": canvas.pivot}


def group(group_id, sprites):
    edition, _, name = group_id.rpartition("/")
    g = {"name": name}
    if edition:
        g["edition"] = edition
    g["sprites"] = sprites
    return g


def icon(part, group_id, canvas, shapes, recolour=None):
    width = canvas.x1 - canvas.x0
    cy = (canvas.y0 + canvas.y1) / 2
    square = Canvas(canvas.x0, canvas.x1, cy - width / 2, cy + width / 2)
    text = square.svg(shapes, scale=1.0 / width)
    for old, new in (recolour or {}).items():
        text = text.replace(old, new)
    return {"path": f"{part}/{group_id}", "sprite": write(f"icons/{part.lower()}/{slug(group_id)}.svg", text)}


def main():
    parts = {part: [] for part in ("Body", "Head", "Hair", "Eyes", "Armor", "Helmet")}
    icons = []

    body = body_parts()
    parts["Body"].append(group("Human", [sprite(n, f"art/body/{slug(n)}.svg", c, s) for n, (c, s) in body.items()]))

    head_art, eye_art, hair_art, helmet_art = heads(), eyes(), hair(), helmets()
    plain_face = head_art["Head"] + eye_art["Male"]
    head_icon = Canvas(-0.5, 0.5, -0.08, 0.92)
    for gid, shapes in head_art.items():
        parts["Head"].append(group(gid, [sprite("Head", f"art/head/{slug(gid)}.svg", HEAD, shapes)]))
        icons.append(icon("Head", gid, head_icon, shapes + eye_art["Male"]))
    for gid, shapes in eye_art.items():
        parts["Eyes"].append(group(gid, [sprite("Eyes", f"art/eyes/{slug(gid)}.svg", HEAD, shapes)]))
        icons.append(icon("Eyes", gid, Canvas(-0.1, 0.45, 0.1, 0.65), head_art["Head"] + shapes))
    for gid, shapes in hair_art.items():
        parts["Hair"].append(group(gid, [sprite("Hair", f"art/hair/{slug(gid)}.svg", HEAD, shapes)]))
        brown = {} if gid.startswith("Style/") else {GREY: tinted(GREY), GREY_D: tinted(GREY_D)}
        icons.append(icon("Hair", gid, head_icon, plain_face + shapes, brown))
    for gid, shapes in helmet_art.items():
        sprites = [sprite("Helmet", f"art/helmet/{slug(gid)}.svg", HEAD, shapes)] if shapes else []
        if gid in HIDES_HAIR:
            sprites.append({"name": "HidesHair", "offset": [0, 0]})
        parts["Helmet"].append(group(gid, sprites))
        icons.append(icon("Helmet", gid, head_icon, plain_face + shapes))

    bare_torso = body["Torso"][1]
    for gid, pieces in armour().items():
        sprites = [sprite(n, f"art/armor/{slug(gid)}/{slug(n)}.svg", c, s) for n, (c, s) in pieces.items()]
        parts["Armor"].append(group(gid, sprites))
        icons.append(icon("Armor", gid, Canvas(-0.5, 0.5, -0.1, 0.95), bare_torso + pieces["Torso"][1]))

    firearms = []
    for name, (canvas, pieces, markers, (bullet_canvas, bullet)) in weapons().items():
        d = f"art/firearm/{slug(name)}"
        sprites = [
            sprite("Rifle", f"{d}/rifle.svg", canvas, pieces["Rifle"]),
            sprite("Magazine", f"{d}/magazine.svg", canvas, pieces["Magazine"]),
            sprite("Forestock", f"{d}/forestock.svg", canvas, pieces["Forestock"]),
            {"name": "Muzzle", "offset": list(markers["Muzzle"])},
            sprite("Shell", f"{d}/shell.svg", SHELL, pieces["Shell"]),
            sprite("Bullet", f"{d}/bullet.svg", bullet_canvas, bullet),
            sprite("Slide", f"{d}/slide.svg", canvas, pieces["Slide"]),
            sprite("SlideFire", f"{d}/slide_fire.svg", canvas, pieces["SlideFire"]),
            {"name": "ShellPort", "offset": list(markers["ShellPort"])},
        ]
        firearms.append(group(name, sprites))
        whole = pieces["Magazine"] + pieces["Forestock"] + pieces["Rifle"] + pieces["Slide"]
        icons.append(icon("Firearm2H", name, canvas, whole))

    def dump(rel, data):
        with open(os.path.join(KIT, rel), "w") as f:
            json.dump(data, f, indent=1)
            f.write("\n")

    dump("character.json", {"spriteCollections": [{"name": "Character", "parts": parts}]})
    dump("weapons.json", {"spriteCollections": [{"name": "Weapons", "parts": {"Firearm2H": firearms}}]})
    dump("icons.json", {"iconCollections": [{"name": "WeaponIcons", "icons": icons}]})
    print(f"kit art written to {KIT}")


if __name__ == "__main__":
    main()
