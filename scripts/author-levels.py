#!/usr/bin/env python3
"""Builds every planet's level maps (data/levels/<planet>_NN.tmj), their tilesets and the
levels of data/planets.json from hand-made chunks: flat runs, steps, spike fields with their
respawn points, ledges, moving platforms over pits, ice runs and lava pits.

Each level is a recipe: a list of chunk names read left to right. The first level that uses a
chunk gets a help note for it; the alien numbers and rewards follow the curve of
docs/BALANCE.md. Re-run after changing a recipe, a chunk or the curve:

    python3 scripts/author-levels.py

The maps written are ordinary orthogonal, finite, CSV maps a designer can open and change; a
re-run overwrites them. Python 3 standard library only.
"""

import json
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, "data")
LEVELS = os.path.join(DATA, "levels")

CELL = 2.56        # world units per cell
PX = 128           # editor pixels per cell
ROWS = 12          # map height in cells
BOTTOM_CELL = -5   # world cell row of the map's bottom row
FLOOR = 3          # the top solid row of the plain floor (its top is y -2.56)
HERO_ABOVE = 1.5   # hero, portal and respawn points stand this high above their surface
HEAL_ABOVE = 0.8
ICICLE_TOP = 5.0   # world y an icicle hangs from
LAVA_PX = 110      # lava fills a pit this many pixels of its cell deep

# The alien kinds each planet uses, by role. One table, so new kinds and each planet's own
# boss can be swapped in without touching a recipe.
ALIENS = {
    "green": {"walker": "enemies/patroller", "runner": "enemies/chaser",
              "hopper": "enemies/jumper", "gunner": "enemies/shooter",
              "boss": "enemies/skull_boss"},
    "frozen": {"walker": "enemies/patroller", "runner": "enemies/tusker",
               "hopper": "enemies/shardback", "gunner": "enemies/shooter",
               "boss": "enemies/frost_boss"},
    "lava": {"walker": "enemies/magmaw", "runner": "enemies/cinder",
             "hopper": "enemies/jumper", "gunner": "enemies/shooter",
             "boss": "enemies/lava_boss"},
}

# Base numbers of each role on the first level of the first planet; the curve scales them.
ROLE_NUMBERS = {
    "walker": (30, 8, 10), "runner": (30, 10, 12), "hopper": (35, 10, 15),
    "gunner": (40, 10, 14), "boss": (450, 20, 80),
}

# Gids of the tilesets (all three share one layout).
T_TOP, T_LEFT, T_RIGHT, T_STONE, T_FILL, T_FILL2 = 1, 2, 3, 5, 9, 10
T_ICE = 6
DECOR = [13, 14, 15, 16]

HELP = {
    "spikes": "Spikes hurt: jump over them",
    "step": "Jump up onto the rocks",
    "ledge": "Hop from the stone over the spikes",
    "mover": "Ride the moving platform over the spikes",
    "ice": "Ice is slippery: you slide before you stop",
    "lava": "Lava burns: jump the pits",
    "lavamover": "Wait for the platform to carry you over the lava",
    "boss": "Defeat the boss to open the portal",
    "icicles": "Icicles fall when you come close: keep running",
}


class Level:
    """The map and records of one level as the chunks add to it."""

    def __init__(self, planet, index, count):
        self.planet = planet
        self.index = index
        self.count = count
        self.tops = []          # per column: top solid row (None: no ground)
        self.ice = set()        # columns whose top is ice
        self.blocks = []        # (column, row) solid cells above the floor
        self.objects = []
        self.enemies = []
        self.respawns = []
        self.heals = []
        self.notes = []
        self.decor = {}
        self.used = set()

    @property
    def x(self):
        return len(self.tops) * CELL

    def surface(self, top):
        return (top + 1 + BOTTOM_CELL) * CELL

    def columns(self, n, top=FLOOR, ice=False):
        start = len(self.tops)
        for _ in range(n):
            if ice:
                self.ice.add(len(self.tops))
            self.tops.append(top)
        return start

    def spikes(self, c0, n, top=FLOOR):
        self.objects.append({"type": "Spikes", "x": c0 * PX, "y": self.pixel_y(self.surface(top)) - 33,
                             "width": n * PX, "height": 33})

    def pixel_y(self, world_y):
        return round((ROWS * CELL - (world_y - BOTTOM_CELL * CELL)) / CELL * PX)

    def respawn(self, x, top=FLOOR):
        self.respawns.append([round(x, 2), round(self.surface(top) + HERO_ABOVE, 2)])

    def alien(self, role, x0, x1, top=FLOOR, hop=None):
        """An alien walking x0..x1 on the surface of row `top` (a hopper also jumps to `hop`)."""
        y = round(self.surface(top), 2)
        mid = round((x0 + x1) / 2, 2)
        e = {"role": role, "at": [mid, y], "w1": [round(x0, 2), y], "w2": [round(x1, 2), y],
             "path": []}
        if role == "hopper":
            e["path"] = [[round(x0, 2), y], [round(x1, 2), y]] if hop is None else hop
            e["at"] = list(e["path"][0])
            e["w1"] = e["w2"] = list(e["path"][0])
        if role == "runner":
            e["w1"] = e["w2"] = [mid, y]
        if role == "boss":
            # A boss that jumps (the Magma Titan) follows a path over its arena.
            e["path"] = [[round(x0, 2), y], [round(x1, 2), y]]
            e["at"] = list(e["path"][0])
        self.enemies.append(e)

    def note(self, kind, x0, x1):
        if kind in self.used:
            return
        self.used.add(kind)
        self.notes.append((kind, x0, x1))


# Chunks: each appends columns and what stands on them. `d` is the level's difficulty, 0..1.

def flat(lv, d, n=6, fight=None):
    c = lv.columns(n)
    if n >= 4:
        lv.decor[c + 1] = DECOR[(c * 7) % 4]
    if fight:
        x0 = c * CELL + 1.5
        x1 = (c + n) * CELL - 1.5
        lv.alien(fight, x0, x1)
    return c


def step(lv, d, fight=None):
    """A run of rocks one cell up: walk onto it, fight on top, drop off the far end."""
    flat(lv, d, 2)
    c = lv.columns(7, FLOOR + 1)
    lv.note("step", (c - 3) * CELL, (c + 4) * CELL)
    if fight:
        lv.alien(fight, (c + 1) * CELL, (c + 6) * CELL, FLOOR + 1)
    flat(lv, d, 2)


def first_hazard_heal(lv, c):
    """A heal box before the level's first hazard, for a hero hurt on the way there."""
    if not lv.heals:
        lv.heals.append([round(c * CELL + 2.0, 2), round(lv.surface(FLOOR) + HEAL_ABOVE, 2)])


def spikes(lv, d, n=None):
    n = n or (1 + round(2 * d))
    c = flat(lv, d, 3)
    first_hazard_heal(lv, c)
    lv.respawn(c * CELL + 1.5)
    s = lv.columns(n)
    lv.spikes(s, n)
    lv.note("spikes", (c - 2) * CELL, (s + n) * CELL)
    flat(lv, d, 3)


def ledge(lv, d, fight=None):
    """A stepping stone in the middle of a spike field: hop onto it, then over the rest."""
    c = flat(lv, d, 3)
    first_hazard_heal(lv, c)
    lv.respawn(c * CELL + 1.5)
    n = 2 + round(d)
    s = lv.columns(n)
    lv.spikes(s, n)
    stone = lv.columns(2)
    lv.blocks += [(stone, FLOOR + 1), (stone + 1, FLOOR + 1)]
    s2 = lv.columns(n)
    lv.spikes(s2, n)
    lv.note("ledge", (c - 2) * CELL, (s2 + n) * CELL)
    flat(lv, d, 3)
    lv.respawn((s2 + n) * CELL + 1.5)


def mover(lv, d, lava=False):
    """A platform shuttling over a field of spikes (a step up from the floor), or over a pit of
    lava (level with the floor)."""
    c = flat(lv, d, 3)
    lv.heals.append([round(c * CELL + 2.0, 2), round(lv.surface(FLOOR) + HEAL_ABOVE, 2)])
    lv.respawn(c * CELL + 1.5)
    n = 6
    if lava:
        p = lv.columns(n, FLOOR - 1)
        pit_y = lv.pixel_y(lv.surface(FLOOR - 1))
        lv.objects.append({"type": "Lava", "x": p * PX, "y": pit_y - LAVA_PX, "width": n * PX,
                           "height": LAVA_PX})
        deck = lv.surface(FLOOR)
    else:
        p = lv.columns(n)
        lv.spikes(p, n)
        deck = lv.surface(FLOOR) + CELL
    # The platform's left end at the field's left edge, its right end a cell short of the far
    # side; its deck (0.22 above its centre) at `deck`.
    lv.objects.append({"type": "MovingPlatform", "x": p * PX + 75, "y": lv.pixel_y(deck) + 12,
                       "polyline": [{"x": 0, "y": 0}, {"x": (n - 2) * PX - 20, "y": 0}],
                       "speed": 2.5 + d})
    lv.note("lavamover" if lava else "mover", (c - 2) * CELL, (p + n) * CELL)
    flat(lv, d, 3)
    lv.respawn((p + n) * CELL + 1.5)


def ice(lv, d, fight="walker"):
    c = lv.columns(8, FLOOR, ice=True)
    lv.note("ice", (c - 2) * CELL, (c + 8) * CELL)
    if fight:
        lv.alien(fight, c * CELL + 1.5, (c + 8) * CELL - 1.5)


def icespikes(lv, d):
    first_hazard_heal(lv, len(lv.tops))
    c = lv.columns(3, FLOOR, ice=True)
    lv.respawn(c * CELL + 1.5)
    n = 1 + round(d)
    s = lv.columns(n)
    lv.spikes(s, n)
    lv.columns(3, FLOOR, ice=True)
    lv.note("ice", (c - 2) * CELL, (s + n) * CELL)


def icicles(lv, d):
    """A run under icicles that fall as the hero comes close: keep running and they miss."""
    c = lv.columns(9)
    count = 2 + round(d)
    for i in range(count):
        x = (c + 2 + i * 6 // count) * PX + 64
        # Hung high, clear of the HUD and the help notes under it.
        lv.objects.append({"type": "Icicle", "x": x - 15, "y": lv.pixel_y(ICICLE_TOP),
                           "width": 30, "height": 30,
                           "damage": 20 + round(10 * d)})
    lv.note("icicles", (c - 3) * CELL, (c + 9) * CELL)


def lavapit(lv, d, n=None):
    n = n or (1 + round(2 * d))
    c = flat(lv, d, 3)
    first_hazard_heal(lv, c)
    lv.respawn(c * CELL + 1.5)
    p = lv.columns(n, FLOOR - 1)
    pit_y = lv.pixel_y(lv.surface(FLOOR - 1))
    lv.objects.append({"type": "Lava", "x": p * PX, "y": pit_y - LAVA_PX, "width": n * PX,
                       "height": LAVA_PX})
    lv.note("lava", (c - 2) * CELL, (p + n) * CELL)
    flat(lv, d, 3)


def heal(lv, d):
    c = flat(lv, d, 3)
    lv.heals.append([round(c * CELL + 3.8, 2), round(lv.surface(FLOOR) + HEAL_ABOVE, 2)])


def arena(lv, d):
    """The boss's ground: a long flat run with a heal box at its door."""
    heal(lv, d)
    c = lv.columns(16)
    lv.note("boss", (c - 3) * CELL, (c + 8) * CELL)
    lv.alien("boss", (c + 5) * CELL, (c + 14) * CELL)
    lv.alien("hopper", (c + 2) * CELL, (c + 8) * CELL)


CHUNKS = {"flat": flat, "step": step, "spikes": spikes, "ledge": ledge, "mover": mover,
          "ice": ice, "icespikes": icespikes, "icicles": icicles, "lavapit": lavapit, "heal": heal, "arena": arena,
          "lavamover": lambda lv, d: mover(lv, d, lava=True)}

# Recipes: "W" "R" "H" "G" are flat runs with a walker, runner, hopper or gunner; "W+" a
# step with a walker on top.
FIGHTS = {"W": "walker", "R": "runner", "H": "hopper", "G": "gunner"}

RECIPES = {
    "green": [
        "W spikes R W",
        "W step spikes H W",
        "W spikes G step R",
        "W ledge H spikes G",
        "R step W spikes H G",
        "W mover R spikes G",
        "H ledge W step R G",
        "W spikes spikes R mover G H",
        "G step H ledge W R",
        "W mover R step spikes G H",
        "R ledge W spikes G mover H",
        "G spikes H step W+ mover R W",
        "W ledge R mover G spikes H G",
        "R step G spikes W mover H ledge R",
        "G mover W ledge R spikes H step G W",
        "W spikes R heal arena",
    ],
    "frozen": [
        "W ice R W",
        "W icespikes H ice R",
        "G icicles ice spikes R",
        "W ledge ice H icespikes G",
        "R icicles W mover H G",
        "W icespikes R step ice G",
        "H mover ice W ledge icicles R G",
        "W icespikes R mover G icicles H",
        "G step H icespikes W mover R",
        "R ledge icicles G spikes W mover H",
        "G icespikes H mover W+ icicles R W",
        "W ice R icicles icespikes heal arena",
    ],
    "lava": [
        "W lavapit R W",
        "W lavapit H step R",
        "G lavapit step lavapit R",
        "W lavamover H lavapit G",
        "R ledge W lavapit H G",
        "W lavamover R step lavapit G",
        "H lavapit W lavamover R G",
        "W ledge R lavamover G lavapit H",
        "G lavapit H step W lavamover R",
        "R lavamover G lavapit W ledge H G",
        "G lavapit H lavamover W+ lavapit R W",
        "W lavapit R lavamover heal arena",
    ],
}

PLANETS = [
    # key, name, level names
    ("green", "Green Planet", [
        "First Steps", "Mossy Ridge", "Fern Hollow", "Canopy Run", "Sunken Ruins", "Vine Bridge",
        "Spore Caves", "Thornfield", "Overgrown Outpost", "Bramble Gate", "Dewdrop Falls",
        "Rootway", "Lichen Cliffs", "Jungle Spire", "Emerald Depths", "Hive Queen"]),
    ("frozen", "Frozen Planet", [
        "Frostbite Pass", "Glacier Edge", "Ice Caverns", "Snowblind", "Crystal Spires",
        "Permafrost Base", "Frozen Lake", "Hailstone Ridge", "Rime Hollow", "Whiteout Gate",
        "Aurora Shelf", "Frost Titan"]),
    ("lava", "Lava Planet", [
        "Ash Fields", "Magma Falls", "Obsidian Steps", "Cinder Forge", "Molten Core",
        "Ember Bridge", "Sulphur Vents", "Basalt Gate", "Pyre Ridge", "Scorch Hollow",
        "Caldera Rim", "Inferno Warlord"]),
]

# The curve: planet multipliers of health, damage and loot; growth per level within a planet.
PLANET_HEALTH = [1.0, 1.7, 2.5]
PLANET_DAMAGE = [1.0, 1.4, 1.8]
PLANET_LOOT = [1.0, 1.8, 2.8]
PER_LEVEL = 0.06
BOSS_HEALTH = [1.0, 1.5, 2.0]
BOSS_DAMAGE = [1.0, 1.3, 1.6]
COINS_REWARD = [(20, 6), (110, 15), (280, 25)]
XP_REWARD = [(50, 25), (150, 30), (300, 40)]


def build(planet_index, key, index, recipe):
    count = len(RECIPES[key])
    d = index / max(1, count - 1)
    words = recipe.split()
    # The level's share of aliens along the curve: what the recipe lacks is made up in fights
    # of their own, before the boss's arena on a boss level (the boss closes the level).
    want = 4 + index // 4 + (1 if d > 0.5 else 0)
    have = len(lay(key, index, count, d, words).enemies)
    extra = ["W", "G", "R", "H"]
    top_up = [extra[(have + i) % 4] for i in range(max(0, want - have))]
    at = words.index("heal") if "arena" in words and "heal" in words else len(words)
    lv = lay(key, index, count, d, words[:at] + top_up + words[at:])
    keep_runners_in_the_open(lv)
    return lv


CHASE_REACH = 30.0  # a runner chases the hero at its own height from this far off


def wall_near(lv, e):
    """A runner never climbs: is there a wall at its height within its reach?"""
    x, y = e["at"]
    solid = {(c, t) for c, top in enumerate(lv.tops) if top is not None for t in range(top + 1)}
    solid |= set(lv.blocks)
    row = int(round(y / CELL)) - BOTTOM_CELL   # the row its feet stand in
    c0, c1 = int((x - CHASE_REACH) // CELL), int((x + CHASE_REACH) // CELL)
    return any((c, row) in solid for c in range(max(0, c0), min(len(lv.tops), c1 + 1)))


def keep_runners_in_the_open(lv):
    """A runner with a wall in reach swaps roles with a walker or gunner that has none."""
    for e in lv.enemies:
        if e["role"] != "runner" or not wall_near(lv, e):
            continue
        for other in lv.enemies:
            if other["role"] in ("walker", "gunner") and not wall_near(lv, other):
                other["role"], e["role"] = "runner", other["role"]
                other["w1"] = other["w2"] = list(other["at"])
                x0, x1 = e["at"][0] - 7.46, e["at"][0] + 7.46
                e["w1"], e["w2"] = [round(x0, 2), e["at"][1]], [round(x1, 2), e["at"][1]]
                break
        else:
            e["role"] = "walker"
            e["w1"] = [round(e["at"][0] - 7.46, 2), e["at"][1]]
            e["w2"] = [round(e["at"][0] + 7.46, 2), e["at"][1]]


def lay(key, index, count, d, words):
    lv = Level(key, index, count)
    flat(lv, d, 6)
    for word in words:
        if word in FIGHTS:
            flat(lv, d, 7, FIGHTS[word])
        elif word.endswith("+") and word[:-1] in FIGHTS:
            step(lv, d, FIGHTS[word[:-1]])
        else:
            CHUNKS[word](lv, d)
    flat(lv, d, 8)
    return lv


def numbers(planet_index, index, role):
    health, damage, loot = ROLE_NUMBERS[role]
    if role == "boss":
        # Each planet's boss closes it: one step per planet, not a step per level on top.
        return (int(health * BOSS_HEALTH[planet_index]), int(round(damage * BOSS_DAMAGE[planet_index])),
                int(round(loot * PLANET_LOOT[planet_index])))
    growth = 1 + PER_LEVEL * index
    return (int(round(health * PLANET_HEALTH[planet_index] * growth / 5) * 5),
            int(round(damage * PLANET_DAMAGE[planet_index] * (1 + 0.03 * index))),
            int(round(loot * PLANET_LOOT[planet_index] * (1 + 0.04 * index))))


def tile_layer(lv):
    width = len(lv.tops)
    ground = [[0] * width for _ in range(ROWS)]
    decor = [[0] * width for _ in range(ROWS)]

    def put(grid, cx, cy, gid):
        grid[ROWS - 1 - cy][cx] = gid

    for cx, top in enumerate(lv.tops):
        if top is None:
            continue
        for cy in range(top + 1):
            fill = T_FILL2 if (cx * 3 + cy * 5) % 7 == 0 else T_FILL
            put(ground, cx, cy, fill)
        left = cx == 0 or lv.tops[cx - 1] is None or lv.tops[cx - 1] < top
        right = cx == width - 1 or lv.tops[cx + 1] is None or lv.tops[cx + 1] < top
        gid = T_ICE if cx in lv.ice else (T_LEFT if left and not right else
                                          T_RIGHT if right and not left else T_TOP)
        put(ground, cx, top, gid)
        if cx in lv.decor and top == FLOOR:
            put(decor, cx, top + 1, lv.decor[cx])
    for cx, cy in lv.blocks:
        put(ground, cx, cy, T_STONE)
    flat_rows = lambda g: [v for row in g for v in row]
    return width, flat_rows(ground), flat_rows(decor)


def write_map(lv, name, tileset):
    width, ground, decor = tile_layer(lv)
    objects = []
    for i, o in enumerate(lv.objects, start=1):
        obj = {"id": i, "name": "", "rotation": 0, "type": o["type"], "visible": True,
               "x": o["x"], "y": o["y"]}
        if "damage" in o:
            obj["properties"] = [{"name": "damage", "type": "int", "value": o["damage"]}]
        if "polyline" in o:
            obj.update({"width": 0, "height": 0, "polyline": o["polyline"],
                        "properties": [{"name": "speed", "type": "float",
                                        "value": round(o["speed"], 2)}]})
        else:
            obj.update({"width": o["width"], "height": o["height"]})
        objects.append(obj)
    layer = lambda lid, lname, data: {"data": data, "height": ROWS, "id": lid, "name": lname,
                                      "opacity": 1, "type": "tilelayer", "visible": True,
                                      "width": width, "x": 0, "y": 0}
    m = {"compressionlevel": -1, "height": ROWS, "infinite": False,
         "layers": [layer(1, "Ground", ground), layer(2, "Decor", decor),
                    {"draworder": "topdown", "id": 3, "name": "Objects", "objects": objects,
                     "opacity": 1, "type": "objectgroup", "visible": True, "x": 0, "y": 0}],
         "nextlayerid": 4, "nextobjectid": len(objects) + 1, "orientation": "orthogonal",
         "properties": [{"name": "bottomCellY", "type": "int", "value": BOTTOM_CELL}],
         "renderorder": "right-down", "tiledversion": "1.10.2", "tileheight": PX,
         "tilesets": [{"firstgid": 1, "source": "tilesets/%s.tsj" % tileset}],
         "tilewidth": PX, "type": "map", "version": "1.10", "width": width}
    text = json.dumps(m, indent=1)
    # Tile data one map row to a line, as the editor writes it.
    for data in (ground, decor):
        one = json.dumps(data, indent=1).replace("\n", "\n   ")
        rows = ",\n    ".join(", ".join(str(v) for v in data[r * width:(r + 1) * width])
                                for r in range(ROWS))
        text = text.replace(one, "[\n    " + rows + "\n   ]", 1)
    with open(os.path.join(LEVELS, name + ".tmj"), "w") as f:
        f.write(text + "\n")


def level_record(planet_index, key, name, lv, number, level_name):
    count = lv.count
    boss = number == count
    coins0, coins_step = COINS_REWARD[planet_index]
    xp0, xp_step = XP_REWARD[planet_index]
    surface = lv.surface(FLOOR)
    enemies = []
    for e in lv.enemies:
        health, damage, loot = numbers(planet_index, number - 1, e["role"])
        enemies.append({"enemyPrefab": ALIENS[key][e["role"]], "transformPosition": e["at"],
                        "wayPoint1Position": e["w1"], "wayPoint2Position": e["w2"],
                        "enemyHealth": health, "enemyDamage": damage, "coinLoot": loot,
                        "enemyWaypoints": e["path"]})
    notes = []
    if number == 1 and planet_index == 0:
        notes.append({"startPositionX": 0.0, "endPositionX": 40.0,
                      "noteText": "Run with the joystick, jump with JUMP",
                      "hasShownNote": False, "isQiwiNote": False})
        notes.append({"startPositionX": 12.0, "endPositionX": 40.0,
                      "noteText": "Tap JUMP twice to double jump",
                      "hasShownNote": False, "isQiwiNote": False})
    for kind, x0, x1 in lv.notes:
        notes.append({"startPositionX": round(max(0.0, x0), 2),
                      "endPositionX": round(min(lv.x, x1), 2), "noteText": HELP[kind],
                      "hasShownNote": False, "isQiwiNote": False})
    heal_health = [30, 40, 50][planet_index]
    return {
        "levelNumber": number, "levelName": level_name, "isBossLevel": boss,
        "coinsReward": (coins0 + coins_step * (number - 1)) * (2 if boss else 1),
        "gemsReward": (3 + 2 * planet_index) if boss else (1 if number % 3 == 0 else 0),
        "xpReward": xp0 + xp_step * (number - 1) + (100 if boss else 0),
        "isLargeCoinsReward": boss, "isLargeGemsReward": boss,
        "isFirstLevel": number == 1, "isLastLevel": boss,
        "gridPrefab": "levels/" + name, "backgroundPrefab": "backgrounds/%s_planet" % key,
        "portalPosition": [round(lv.x - 4 * CELL, 2), round(surface + HERO_ABOVE, 2)],
        "playerPosition": [3.0, round(surface + HERO_ABOVE, 2)],
        "enemyParameters": enemies,
        "deathWithSpikesRespawnLocations": lv.respawns,
        "healBoxes": [{"location": h, "maxHealthIncrease": heal_health} for h in lv.heals],
        "helpNotes": notes,
    }


# Tilesets: the green art recoloured per planet, with one extra ice tile on the frozen one.

def read_png(path):
    data = open(path, "rb").read()
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour == 6 and interlace == 0, "RGBA 8-bit PNG expected"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = width * 4
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        rows.append(line)
        prev = line
    return width, height, rows


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    chunk = lambda kind, body: (struct.pack(">I", len(body)) + kind + body +
                                struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff))
    png = (b"\x89PNG\r\n\x1a\n" +
           chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    open(path, "wb").write(png)


def recolour(rows, width, height, shade):
    out = []
    for y in range(height):
        line = bytearray(rows[y])
        for x in range(width):
            i = x * 4
            r, g, b, a = line[i:i + 4]
            if a:
                line[i:i + 3] = bytes(shade(x, y, r, g, b))
        out.append(line)
    return out


def clamp(v):
    return max(0, min(255, int(v)))


def frozen_shade(x, y, r, g, b):
    lum = (r * 0.3 + g * 0.59 + b * 0.11)
    if g > r + 30 and g > b:                # grass: snow
        return clamp(200 + lum * 0.2), clamp(220 + lum * 0.13), 250
    if r > b + 20:                          # earth: blue-grey frozen rock
        return clamp(lum * 0.55 + 20), clamp(lum * 0.75 + 40), clamp(lum * 1.1 + 70)
    return clamp(lum * 0.8 + 30), clamp(lum * 0.9 + 40), clamp(lum + 60)


def lava_shade(x, y, r, g, b):
    lum = (r * 0.3 + g * 0.59 + b * 0.11)
    if g > r + 30 and g > b:                # grass: glowing crust
        return clamp(200 + lum * 0.2), clamp(70 + lum * 0.3), 30
    if r > b + 20:                          # earth: dark basalt
        return clamp(lum * 0.5 + 20), clamp(lum * 0.3 + 10), clamp(lum * 0.3 + 12)
    return clamp(lum * 0.5 + 30), clamp(lum * 0.35 + 15), clamp(lum * 0.3 + 15)


def ice_tile(rows):
    """Tile 5 (gid 6): a slab of clear ice with a glossy top, for the slippery runs."""
    for y in range(128):
        for x in range(5 * 128, 6 * 128):
            top = y < 14
            shine = (x - 5 * 128 + y) % 48 < 6 and 18 < y < 110
            r, g, b = (225, 245, 255) if top else ((200, 235, 250) if shine else (150, 205, 235))
            rows[y][x * 4:x * 4 + 4] = bytes((r, g, b, 255))


def tilesets():
    src = os.path.join(LEVELS, "tilesets", "green_planet.png")
    width, height, rows = read_png(src)
    with open(os.path.join(LEVELS, "tilesets", "green_planet.tsj")) as f:
        base = json.load(f)
    for key, shade in (("frozen", frozen_shade), ("lava", lava_shade)):
        out = recolour(rows, width, height, shade)
        # The earth below a tile's picture rows is drawn as flat fill: the recoloured earth's.
        r, g, b = out[200][40:43]
        fill = "#ff%02x%02x%02x" % (r, g, b)
        if key == "frozen":
            ice_tile(out)
        write_png(os.path.join(LEVELS, "tilesets", "%s_planet.png" % key), width, height, out)
        ts = json.loads(json.dumps(base))
        ts["image"] = "%s_planet.png" % key
        ts["name"] = "%s_planet" % key
        for t in ts["tiles"]:
            for p in t["properties"]:
                if p["name"] == "fillColor":
                    p["value"] = fill
        if key == "frozen":
            ts["tiles"].append({"id": T_ICE - 1, "properties": [
                {"name": "slippery", "type": "bool", "value": True}]})
        with open(os.path.join(LEVELS, "tilesets", "%s_planet.tsj" % key), "w") as f:
            json.dump(ts, f, indent=1)
            f.write("\n")


def main():
    tilesets()
    with open(os.path.join(DATA, "planets.json")) as f:
        planets = json.load(f)
    for p, (key, name, names) in enumerate(PLANETS):
        assert len(names) == len(RECIPES[key]), key
        records = []
        for i, recipe in enumerate(RECIPES[key]):
            lv = build(p, key, i, recipe)
            map_name = "%s_planet_%02d" % (key, i + 1)
            write_map(lv, map_name, "%s_planet" % key)
            records.append(level_record(p, key, map_name, lv, i + 1, names[i]))
        planet = planets["PlanetParameters"][p]
        assert planet["name"] == name
        planet["levelsCollection"]["levelParameters"] = records
    with open(os.path.join(DATA, "planets.json"), "w") as f:
        json.dump(planets, f, indent=2)
        f.write("\n")
    reuse = os.path.join(LEVELS, "map_reuse.json")
    if os.path.exists(reuse):
        os.remove(reuse)


if __name__ == "__main__":
    main()
