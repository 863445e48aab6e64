"""The hero's body and looks items, drawn as shapes in each part's own units (see kit_svg)."""

from kit_svg import Canvas, circle, ellipse, limb, line, path, poly, rect, OUTLINE

# Canvases: every item of a part is drawn around the same joint, so they line up on the figure.
HEAD = Canvas(-0.5, 0.5, -0.125, 0.875)     # joint: the neck
TORSO = Canvas(-0.375, 0.375, -0.05, 1.0)    # joint: the hips
LEG = Canvas(-0.14, 0.25, -0.80, 0.06)       # joint: the hip
ARM_R = Canvas(-0.09, 0.50, -0.16, 0.10)     # joint: the shoulder; the hand holds the grip
ARM_L = Canvas(-0.09, 0.72, -0.18, 0.10)     # joint: the shoulder; the hand holds the forestock
FINGER = Canvas(-0.03, 0.09, -0.04, 0.04)    # joint: the knuckle

HEAD_C = (0.02, 0.34)
HEAD_R = 0.28
EYE_L, EYE_R = (0.115, 0.37), (0.235, 0.37)
ARM_R_PTS = [(0.0, 0.0), (0.17, -0.08), (0.40, -0.02)]
ARM_L_PTS = [(0.0, 0.0), (0.25, -0.10), (0.62, -0.04)]
TORSO_PTS = [(-0.19, 0.02), (0.20, 0.02), (0.23, 0.66), (0.14, 0.75), (-0.13, 0.75), (-0.22, 0.66)]
COAT_PTS = [(-0.21, -0.02), (0.22, -0.02), (0.25, 0.66), (0.15, 0.77), (-0.14, 0.77), (-0.24, 0.66)]


def shade(hex_colour, k):
    """The colour with each channel times k (k < 1 darkens, > 1 lightens)."""
    c = [int(hex_colour[i:i + 2], 16) for i in (1, 3, 5)]
    c = [max(0, min(255, round(v * k))) for v in c]
    return "#" + "".join(f"{v:02x}" for v in c)


# ---- the bare body ---------------------------------------------------------------------------

def boot(colour):
    return path("M -0.085 -0.64 L 0.08 -0.64 L 0.2 -0.71 L 0.2 -0.78 L -0.085 -0.78 Z", colour)


def body_parts():
    suit = "#3b4252"
    glove = "#2a2d38"
    return {
        "Torso": (TORSO, [poly(TORSO_PTS, suit), line([(0.0, 0.72), (0.02, 0.1)], shade(suit, 0.8), 0.02)]),
        "LegL": (LEG, [rect(-0.075, -0.68, 0.075, 0.04, shade(suit, 0.82), r=0.03), boot("#1c1e26")]),
        "LegR": (LEG, [rect(-0.075, -0.68, 0.075, 0.04, shade(suit, 0.95), r=0.03), boot("#22252f")]),
        "ArmL": (ARM_L, [limb(ARM_L_PTS, shade(suit, 0.8), 0.1), circle(0.62, -0.04, 0.055, glove)]),
        "ArmR": (ARM_R, [limb(ARM_R_PTS, suit, 0.1), circle(0.40, -0.02, 0.058, glove)]),
        "Finger": (FINGER, [rect(-0.01, -0.017, 0.07, 0.017, glove, r=0.016)]),
    }


# ---- heads -----------------------------------------------------------------------------------

def head_base(skin, square=False, mouth=True):
    cx, cy = HEAD_C
    dark = shade(skin, 0.8)
    shapes = [rect(-0.07, -0.06, 0.09, 0.12, dark, r=0.02)]  # neck
    if square:
        shapes.append(rect(cx - 0.27, cy - 0.27, cx + 0.28, cy + 0.27, skin, r=0.11))
    else:
        shapes.append(circle(cx, cy, HEAD_R, skin))
    shapes.append(ellipse(-0.11, 0.33, 0.05, 0.07, skin))  # ear, on the back of the head
    shapes.append(ellipse(-0.11, 0.33, 0.022, 0.035, dark, stroke=None))
    shapes.append(path("M 0.29 0.36 L 0.335 0.285 L 0.29 0.265", skin))  # nose
    if mouth:
        shapes.append(line([(0.17, 0.19), (0.22, 0.18), (0.26, 0.2)], shade(skin, 0.55), 0.016))
    return shapes


def heads():
    return {
        "Head": head_base("#f2c9a0"),
        "HeadScar": head_base("#e0a878") + [
            line([(0.12, 0.30), (0.27, 0.21)], "#9b2c2c", 0.022),
            line([(0.15, 0.31), (0.16, 0.26)], "#9b2c2c", 0.01),
            line([(0.19, 0.285), (0.20, 0.235)], "#9b2c2c", 0.01),
            line([(0.23, 0.26), (0.24, 0.21)], "#9b2c2c", 0.01),
        ] + [circle(x, y, 0.007, "#8a6240", stroke=None)
             for x, y in [(0.05, 0.12), (0.1, 0.11), (0.15, 0.12), (0.0, 0.15), (0.2, 0.13)]],
        "THead": head_base("#8d5a3b", square=True, mouth=False) + [
            line([(0.16, 0.18), (0.27, 0.18)], "#4a2c1a", 0.02),
        ],
        "Bearded": head_base("#f0c090", mouth=False) + [
            path("M -0.06 0.30 Q -0.04 0.02 0.12 0.0 Q 0.30 0.02 0.31 0.22 "
                 "Q 0.24 0.27 0.17 0.22 Q 0.08 0.27 0.0 0.24 Z", "#6b3e1f"),
            path("M 0.14 0.245 Q 0.22 0.29 0.31 0.24", "none", "#4a2a12", 0.03),
        ],
        "Cyborg": head_base("#aab4bf", mouth=False) + [
            path("M -0.02 0.62 Q 0.04 0.40 -0.02 0.07", "none", "#6b7785", 0.015),
            rect(0.02, 0.08, 0.30, 0.22, "#7d8894", r=0.04),
            line([(0.06, 0.15), (0.26, 0.15)], "#4b5563", 0.012),
            circle(-0.11, 0.33, 0.025, "#ef4444", stroke=None),
        ] + [circle(x, y, 0.012, "#5b6470", stroke=None) for x, y in [(0.05, 0.5), (0.2, 0.52), (-0.12, 0.45)]],
    }


# ---- eyes ------------------------------------------------------------------------------------

def pair(draw):
    return draw(*EYE_L) + draw(*EYE_R)


def eyes():
    def male(x, y):
        return [ellipse(x, y, 0.033, 0.042, "#ffffff", width=0.012),
                circle(x + 0.012, y - 0.004, 0.018, "#2b2118", stroke=None),
                line([(x - 0.04, y + 0.062), (x + 0.035, y + 0.07)], "#3a2a1c", 0.022)]

    def female(x, y):
        return [ellipse(x, y, 0.04, 0.05, "#ffffff", width=0.012),
                circle(x + 0.012, y - 0.004, 0.024, "#3b82f6", stroke=None),
                circle(x + 0.014, y - 0.006, 0.011, "#10151f", stroke=None),
                circle(x + 0.02, y + 0.012, 0.006, "#ffffff", stroke=None),
                line([(x - 0.04, y + 0.04), (x - 0.055, y + 0.062)], OUTLINE, 0.01),
                line([(x + 0.035, y + 0.042), (x + 0.05, y + 0.065)], OUTLINE, 0.01),
                line([(x - 0.03, y + 0.08), (x + 0.035, y + 0.085)], "#5b3a22", 0.012)]

    def angry(x, y):
        return [path(f"M {x - 0.035} {y + 0.015} L {x + 0.035} {y + 0.03} L {x + 0.03} {y - 0.03} "
                     f"L {x - 0.03} {y - 0.03} Z", "#ffffff", width=0.012),
                circle(x + 0.01, y - 0.008, 0.016, "#b91c1c", stroke=None),
                line([(x - 0.045, y + 0.08), (x + 0.04, y + 0.04)], "#2a1a10", 0.026)]

    def sleepy(x, y):
        return [path(f"M {x - 0.036} {y} A 0.036 0.036 0 0 0 {x + 0.036} {y} Z", "#ffffff", width=0.012),
                circle(x + 0.01, y - 0.014, 0.014, "#3a2a1c", stroke=None),
                line([(x - 0.042, y + 0.002), (x + 0.042, y + 0.002)], "#4b3a2a", 0.018),
                line([(x - 0.035, y + 0.055), (x + 0.035, y + 0.05)], "#4b3a2a", 0.014)]

    cyber = [rect(0.07, 0.335, 0.30, 0.405, "#0e7490", r=0.03),
             rect(0.09, 0.355, 0.28, 0.385, "#22d3ee", stroke=None, r=0.015),
             rect(0.12, 0.362, 0.2, 0.372, "#e0fbff", stroke=None)]
    return {
        "Male": pair(male),
        "Female": pair(female),
        "Angry": pair(angry),
        "Sleepy": pair(sleepy),
        "Cyber": cyber,
    }


# ---- hair (shades of grey are tinted brown by the game; "Style" hair keeps its colours) -------

GREY, GREY_D = "#e4e4e4", "#a9a9a9"


def hair():
    cap = "M -0.27 0.28 Q -0.30 0.62 0.02 0.66 Q 0.26 0.66 0.31 0.46 Q 0.14 0.52 0.02 0.50 " \
          "Q -0.12 0.48 -0.16 0.30 Z"
    return {
        "Bonus/CoolBoy": [
            path(cap, GREY),
            path("M -0.05 0.60 Q 0.10 0.78 0.36 0.72 Q 0.30 0.62 0.30 0.50 Q 0.16 0.56 0.02 0.56 Z", GREY),
            line([(0.05, 0.62), (0.2, 0.68), (0.32, 0.66)], GREY_D, 0.014),
        ],
        "Basic/Leaky": [
            path(cap, GREY),
            path("M -0.27 0.34 L -0.30 0.12 L -0.24 0.22 L -0.22 0.05 L -0.17 0.2 L -0.13 0.1 "
                 "L -0.12 0.3 Z", GREY),
            path("M 0.12 0.52 L 0.15 0.40 L 0.19 0.5 L 0.24 0.41 L 0.27 0.5 Z", GREY),
        ],
        "Basic/Mohawk": [
            path("M -0.22 0.40 Q -0.15 0.56 0.02 0.60 Q 0.2 0.58 0.27 0.48 Q 0.1 0.53 -0.05 0.5 Z",
                 GREY_D, width=0.012),
            path("M -0.22 0.50 L -0.30 0.74 L -0.12 0.60 L -0.12 0.86 L 0.0 0.63 L 0.08 0.88 "
                 "L 0.12 0.62 L 0.26 0.78 L 0.22 0.55 Q 0.0 0.64 -0.22 0.50 Z", GREY),
        ],
        "Basic/SideFringe": [
            path(cap, GREY),
            path("M -0.02 0.62 Q 0.24 0.64 0.32 0.44 Q 0.27 0.36 0.2 0.40 Q 0.12 0.46 0.04 0.46 "
                 "Q 0.10 0.54 -0.02 0.62 Z", GREY),
            line([(0.05, 0.58), (0.24, 0.46)], GREY_D, 0.014),
        ],
        "Style/ArielStyle 1": [
            path("M -0.27 0.44 Q -0.36 0.2 -0.32 -0.12 Q -0.20 -0.02 -0.14 -0.14 Q -0.1 0.05 -0.06 0.0 "
                 "Q -0.04 0.2 -0.1 0.32 Z", "#c2410c"),
            path(cap, "#ea580c"),
            path("M 0.0 0.64 Q 0.26 0.66 0.32 0.46 Q 0.2 0.50 0.14 0.46 Q 0.08 0.56 0.0 0.64 Z", "#f97316"),
            line([(-0.24, 0.30), (-0.28, 0.0)], "#9a3412", 0.014),
            line([(-0.02, 0.60), (0.18, 0.6)], "#fdba74", 0.014),
        ],
        "Style/Blade": [
            path("M -0.28 0.30 L -0.46 0.50 L -0.22 0.52 L -0.40 0.70 L -0.1 0.64 L -0.14 0.80 "
                 "L 0.06 0.66 L 0.30 0.64 L 0.32 0.46 L 0.14 0.52 L -0.14 0.42 Z", "#9fb7d9"),
            line([(-0.36, 0.52), (-0.1, 0.55), (0.2, 0.6)], "#6b86b3", 0.016),
        ],
        "Style/Spiky": [
            path("M -0.28 0.30 L -0.42 0.40 L -0.30 0.50 L -0.42 0.66 L -0.20 0.66 L -0.18 0.86 "
                 "L -0.02 0.70 L 0.10 0.90 L 0.16 0.68 L 0.36 0.76 L 0.28 0.58 L 0.40 0.50 "
                 "L 0.28 0.46 Q 0.1 0.52 -0.14 0.42 Z", "#f5c542"),
            line([(-0.2, 0.6), (0.0, 0.62), (0.2, 0.58)], "#d99a16", 0.014),
        ],
    }


# Helmets that enclose the whole head: the kit hides the hair under them.
HIDES_HAIR = {"SpaceVisor"}
VISOR = "M 0.02 0.55 Q 0.34 0.56 0.36 0.32 Q 0.34 0.10 0.06 0.10 Q 0.0 0.33 0.02 0.55 Z"


# ---- helmets ---------------------------------------------------------------------------------

def helmets():
    return {
        "None": [],
        "Headband": [
            path("M -0.27 0.45 Q 0.02 0.56 0.30 0.47 L 0.30 0.40 Q 0.02 0.49 -0.27 0.38 Z", "#d32f2f"),
            path("M -0.26 0.43 L -0.44 0.36 L -0.40 0.30 L -0.25 0.39 Z", "#b71c1c"),
            path("M -0.26 0.41 L -0.42 0.24 L -0.35 0.21 L -0.23 0.38 Z", "#c62828"),
        ],
        "AdventurerCap": [
            path("M -0.27 0.52 Q -0.27 0.82 0.03 0.82 Q 0.31 0.82 0.31 0.52 Z", "#8b5a2b"),
            rect(-0.27, 0.52, 0.31, 0.59, "#5a3a1a", width=0.012),
            path("M -0.40 0.50 Q 0.03 0.56 0.46 0.50 Q 0.46 0.45 0.03 0.48 Q -0.40 0.45 -0.40 0.50 Z",
                 "#7a4e24"),
        ],
        "Beret": [
            path("M -0.30 0.52 Q -0.34 0.74 0.0 0.72 Q 0.24 0.70 0.26 0.56 Q 0.0 0.60 -0.30 0.52 Z",
                 "#3f6b34"),
            rect(-0.28, 0.50, 0.24, 0.56, "#2f4f27", r=0.02, width=0.012),
            circle(0.16, 0.60, 0.03, "#e0b43a", width=0.01),
        ],
        "CombatHelmet": [
            path("M -0.32 0.40 Q -0.32 0.78 0.02 0.78 Q 0.34 0.78 0.34 0.40 Z", "#5b6b3b"),
            rect(-0.34, 0.38, 0.36, 0.44, "#4a582f", r=0.02),
            line([(-0.16, 0.44), (-0.1, 0.72)], "#44512b", 0.014),
            line([(0.1, 0.44), (0.12, 0.74)], "#44512b", 0.014),
            line([(0.30, 0.40), (0.26, 0.16), (0.18, 0.12)], "#2c2c2c", 0.014),
        ],
        "SpaceVisor": [
            # The shell with the visor cut out, so the face shows through the tinted glass.
            path(f"M {HEAD_C[0] - 0.37} {HEAD_C[1]} A 0.37 0.37 0 1 0 {HEAD_C[0] + 0.37} {HEAD_C[1]} "
                 f"A 0.37 0.37 0 1 0 {HEAD_C[0] - 0.37} {HEAD_C[1]} Z " + VISOR, "#eef2f7", evenodd=True),
            path(VISOR, "#38bdf8", opacity=0.35),
            line([(0.08, 0.48), (0.2, 0.5)], "#ffffff", 0.02),
            line([(-0.18, 0.64), (-0.26, 0.82)], "#94a3b8", 0.016),
            circle(-0.26, 0.82, 0.025, "#ef4444"),
            rect(-0.30, 0.0, 0.34, 0.06, "#cbd5e1", r=0.03),
        ],
    }


# ---- armour suits: torso, both legs and both sleeves -------------------------------------------

def suit(torso, legs, sleeves, extra_torso=(), extra_sleeve_r=(), cuff=None, boots=None):
    parts = {
        "Torso": (TORSO, [poly(COAT_PTS, torso)] + list(extra_torso)),
        "LegL": (LEG, [rect(-0.085, -0.62, 0.085, 0.05, shade(legs, 0.82), r=0.03)]),
        "LegR": (LEG, [rect(-0.085, -0.62, 0.085, 0.05, legs, r=0.03)]),
        "SleeveL": (ARM_L, [limb(ARM_L_PTS[:2], shade(sleeves, 0.82), 0.13)]),
        "SleeveR": (ARM_R, [limb(ARM_R_PTS[:2], sleeves, 0.13)] + list(extra_sleeve_r)),
    }
    if cuff:
        # A band across the sleeve's end, square-cut so it reads as cloth.
        parts["SleeveR"][1].append(line([(0.125, -0.059), (0.165, -0.078)], cuff, 0.13, cap="butt"))
        parts["SleeveL"][1].append(line([(0.19, -0.076), (0.24, -0.096)], shade(cuff, 0.82), 0.13, cap="butt"))
    if boots:
        for leg in ("LegL", "LegR"):
            parts[leg][1].append(boot(boots))
    return parts


def armour():
    return {
        "UberSoldier [Paint]": suit("#5f7389", "#4a5a6b", "#5f7389", [
            poly([(-0.16, 0.38), (0.19, 0.38), (0.20, 0.66), (-0.17, 0.66)], "#7b8fa6"),
            rect(-0.22, 0.06, 0.24, 0.14, "#2f3a47"),
            rect(-0.14, 0.15, -0.04, 0.26, "#3d4a59"), rect(0.06, 0.15, 0.16, 0.26, "#3d4a59"),
        ], [circle(0.02, 0.0, 0.085, "#7b8fa6")]),
        "Medic": suit("#f3f4f6", "#93c5fd", "#f3f4f6", [
            rect(-0.05, 0.44, 0.09, 0.58, "#dc2626", stroke=None),
            rect(-0.09, 0.48, 0.13, 0.54, "#dc2626", stroke=None),
            line([(0.02, 0.74), (0.02, 0.0)], "#cbd5e1", 0.014),
        ], cuff="#dc2626"),
        "Adventurer": suit("#c8b27a", "#6b4f2a", "#7a4a24", [
            poly([(-0.21, -0.02), (-0.02, -0.02), (0.0, 0.76), (-0.14, 0.77), (-0.24, 0.66)], "#7a4a24"),
            poly([(0.10, -0.02), (0.22, -0.02), (0.25, 0.66), (0.15, 0.77), (0.12, 0.74)], "#7a4a24"),
            line([(-0.18, 0.70), (0.2, 0.08)], "#4a2c12", 0.04),
            rect(-0.22, 0.04, 0.24, 0.1, "#3b2410"),
        ]),
        "BlueSoldier": suit("#2563eb", "#1e3a8a", "#2563eb", [
            poly([(-0.16, 0.36), (0.2, 0.36), (0.21, 0.66), (-0.17, 0.66)], "#3b82f6"),
            line([(-0.18, 0.3), (0.21, 0.3)], "#1e40af", 0.03),
            rect(-0.22, 0.05, 0.24, 0.12, "#1e3a8a"),
        ], [circle(0.02, 0.0, 0.085, "#3b82f6")], boots="#0f1d45"),
        "RedSoldier": suit("#dc2626", "#7f1d1d", "#dc2626", [
            poly([(-0.16, 0.36), (0.2, 0.36), (0.21, 0.66), (-0.17, 0.66)], "#ef4444"),
            line([(-0.18, 0.3), (0.21, 0.3)], "#991b1b", 0.03),
            rect(-0.22, 0.05, 0.24, 0.12, "#7f1d1d"),
        ], [circle(0.02, 0.0, 0.085, "#ef4444")], boots="#3f0c0c"),
        "Santa1": suit("#c62828", "#c62828", "#c62828", [
            rect(-0.23, -0.04, 0.24, 0.07, "#fafafa", r=0.03),
            rect(-0.03, 0.07, 0.07, 0.76, "#fafafa", stroke=None),
            rect(-0.23, 0.16, 0.25, 0.25, "#111111"),
            rect(-0.02, 0.15, 0.08, 0.26, "#facc15", width=0.01),
        ], cuff="#fafafa", boots="#111111"),
        "Jackal": suit("#c2a06b", "#a8885a", "#c2a06b", [
            ellipse(-0.08, 0.52, 0.08, 0.05, "#8b6f3e", stroke=None),
            ellipse(0.12, 0.30, 0.07, 0.05, "#8b6f3e", stroke=None),
            ellipse(-0.1, 0.16, 0.06, 0.04, "#6f5630", stroke=None),
            path("M -0.16 0.76 Q 0.02 0.66 0.18 0.76 L 0.16 0.66 Q 0.02 0.58 -0.14 0.66 Z", "#e07b24"),
        ], boots="#5a4426"),
        "Rock": suit("#7c7c7c", "#6a6a6a", "#8a8a8a", [
            poly([(-0.28, 0.5), (-0.1, 0.8), (0.18, 0.82), (0.3, 0.56), (0.22, 0.4), (-0.22, 0.36)],
                 "#8e8e8e"),
            poly([(-0.22, 0.34), (0.24, 0.36), (0.22, 0.12), (-0.2, 0.1)], "#737373"),
            line([(-0.1, 0.7), (0.0, 0.55), (0.1, 0.6)], "#4a4a4a", 0.016),
            line([(-0.12, 0.26), (0.02, 0.2)], "#4a4a4a", 0.016),
        ], [circle(0.02, 0.0, 0.1, "#8e8e8e")]),
        "DeutschenSoldier [Paint]": suit("#6b7358", "#5d644c", "#6b7358", [
            poly([(-0.10, 0.77), (0.02, 0.66), (0.14, 0.77)], "#4e5440"),
            rect(-0.23, 0.12, 0.25, 0.19, "#1f1f1f"),
        ] + [circle(0.04, y, 0.016, "#c9b037", width=0.008) for y in (0.3, 0.42, 0.54, 0.66)],
            boots="#151515"),
        "Terminator": suit("#1f2328", "#16181c", "#1f2328", [
            line([(0.03, 0.74), (0.03, 0.0)], "#9ca3af", 0.016),
            poly([(-0.12, 0.77), (0.03, 0.62), (0.18, 0.77)], "#2d333b"),
            line([(-0.16, 0.56), (-0.06, 0.6)], "#4b5563", 0.016),
        ], boots="#0b0c0e"),
        "Executioner [Paint]": suit("#3b0d16", "#1a1a1a", "#3b0d16", [
            path("M -0.24 0.70 Q -0.30 1.0 0.0 0.9 L 0.1 0.76 Z", "#2a0810"),
            line([(-0.22, 0.14), (0.24, 0.16)], "#a8894f", 0.03),
            line([(0.16, 0.15), (0.18, -0.02)], "#a8894f", 0.02),
        ], boots="#0d0d0d"),
    }
