"""The two-handed firearms, drawn around the grip (0, 0) and pointing along +x (see kit_svg).

Each weapon's sprite list has a fixed order that firing code relies on:
0 Rifle, 1 Magazine, 2 Forestock, 3 Muzzle (marker), 4 Shell, 5 Bullet, 6 Slide, 7 SlideFire,
8 ShellPort (marker). Slide and SlideFire are the two looks of the moving part: the bolt, the
drum (turned by a notch when firing) or the lamp (white, tinted by the weapon's meta colours).
"""

from kit_svg import Canvas, circle, ellipse, line, path, poly, rect

SHELL = Canvas(-0.035, 0.035, -0.02, 0.02)


def grip(colour="#2a2d38"):
    return poly([(-0.05, 0.05), (0.05, 0.05), (0.025, -0.11), (-0.065, -0.11)], colour)


def shell(colour="#d4a72c"):
    return [rect(-0.03, -0.014, 0.03, 0.014, colour, width=0.008, r=0.006)]


def drum(angle_deg):
    import math
    cx, cy, r = 0.15, -0.07, 0.085
    shapes = [circle(cx, cy, r, "#f97316"), circle(cx, cy, 0.03, "#7c2d12")]
    for k in range(4):
        a = math.radians(angle_deg + 90 * k)
        shapes.append(line([(cx + 0.04 * math.cos(a), cy + 0.04 * math.sin(a)),
                            (cx + 0.075 * math.cos(a), cy + 0.075 * math.sin(a))], "#7c2d12", 0.02))
    return shapes


def weapons():
    """name -> (canvas, {sprite name: shapes}, {marker name: (x, y)}, bullet canvas)."""
    out = {}

    out["PR-9000"] = (Canvas(-0.34, 0.82, -0.18, 0.24), {
        "Rifle": [poly([(-0.30, 0.02), (-0.08, 0.05), (-0.08, 0.14), (-0.30, 0.12)], "#374151"),
                  grip(),
                  rect(-0.10, 0.03, 0.50, 0.16, "#4b5563", r=0.03),
                  rect(0.02, 0.09, 0.42, 0.12, "#38bdf8", stroke=None),
                  rect(0.48, 0.07, 0.72, 0.12, "#374151"),
                  rect(0.70, 0.055, 0.78, 0.135, "#1f2937"),
                  rect(0.05, 0.16, 0.16, 0.20, "#1f2937")],
        "Magazine": [poly([(0.06, 0.04), (0.16, 0.04), (0.18, -0.15), (0.08, -0.15)], "#334155")],
        "Forestock": [rect(0.18, 0.0, 0.44, 0.05, "#1f2937", r=0.02)],
        "Shell": shell(),
        "Slide": [rect(-0.02, 0.16, 0.04, 0.19, "#9ca3af")],
        "SlideFire": [rect(-0.02, 0.16, 0.04, 0.19, "#e5e7eb")],
    }, {"Muzzle": (0.79, 0.095), "ShellPort": (0.04, 0.17)},
        (Canvas(-0.16, 0.16, -0.06, 0.06),
         [ellipse(0, 0, 0.15, 0.05, "#38bdf8", stroke=None, opacity=0.5),
          ellipse(0.02, 0, 0.09, 0.028, "#e0f7ff", stroke=None)]))

    out["LR-100"] = (Canvas(-0.36, 1.06, -0.12, 0.24), {
        "Rifle": [poly([(-0.32, 0.03), (-0.06, 0.06), (-0.06, 0.13), (-0.32, 0.15)], "#e5e7eb"),
                  grip("#4b5563"),
                  rect(-0.08, 0.04, 0.52, 0.14, "#f3f4f6", r=0.04),
                  rect(0.0, 0.08, 0.46, 0.10, "#ef4444", stroke=None),
                  rect(0.50, 0.075, 0.98, 0.105, "#9ca3af"),
                  rect(0.62, 0.065, 0.65, 0.115, "#d1d5db", width=0.01),
                  rect(0.76, 0.065, 0.79, 0.115, "#d1d5db", width=0.01),
                  rect(0.96, 0.06, 1.03, 0.12, "#ef4444"),
                  rect(0.08, 0.16, 0.36, 0.21, "#111827", r=0.02),
                  circle(0.35, 0.185, 0.018, "#f87171", width=0.008)],
        "Magazine": [rect(0.06, -0.08, 0.18, 0.04, "#6b7280", r=0.015),
                     line([(0.09, -0.05), (0.15, -0.05)], "#ef4444", 0.012)],
        "Forestock": [rect(0.20, 0.01, 0.46, 0.05, "#d1d5db", r=0.02)],
        "Shell": shell("#a1a1aa"),
        "Slide": [circle(0.42, 0.12, 0.026, "#ffffff", width=0.01)],
        "SlideFire": [circle(0.42, 0.12, 0.034, "#ffffff", width=0.01)],
    }, {"Muzzle": (1.04, 0.09), "ShellPort": (0.10, 0.15)},
        (Canvas(-0.32, 0.32, -0.04, 0.04),
         [rect(-0.3, -0.025, 0.3, 0.025, "#ef4444", stroke=None, r=0.02, opacity=0.6),
          rect(-0.28, -0.01, 0.28, 0.01, "#fee2e2", stroke=None)]))

    out["SG-12"] = (Canvas(-0.38, 0.76, -0.16, 0.24), {
        "Rifle": [poly([(-0.34, 0.0), (-0.06, 0.06), (-0.06, 0.15), (-0.34, 0.11)], "#8b5a2b"),
                  grip("#6b4423"),
                  rect(-0.08, 0.04, 0.22, 0.17, "#374151", r=0.02),
                  rect(0.20, 0.105, 0.70, 0.17, "#4b5563"),
                  rect(0.20, 0.05, 0.66, 0.105, "#4b5563"),
                  circle(0.67, 0.185, 0.014, "#d1d5db", width=0.008)],
        "Magazine": [rect(-0.04, 0.07, 0.0, 0.12, "#b91c1c", width=0.008),
                     rect(0.02, 0.07, 0.06, 0.12, "#b91c1c", width=0.008),
                     rect(0.08, 0.07, 0.12, 0.12, "#b91c1c", width=0.008)],
        "Forestock": [rect(0.28, 0.02, 0.50, 0.10, "#a0522d", r=0.03),
                      line([(0.33, 0.03), (0.33, 0.09)], "#6b3a1c", 0.012),
                      line([(0.39, 0.03), (0.39, 0.09)], "#6b3a1c", 0.012),
                      line([(0.45, 0.03), (0.45, 0.09)], "#6b3a1c", 0.012)],
        "Shell": shell("#dc2626"),
        "Slide": [rect(0.03, 0.13, 0.13, 0.16, "#9ca3af")],
        "SlideFire": [rect(0.06, 0.13, 0.16, 0.16, "#9ca3af")],
    }, {"Muzzle": (0.72, 0.11), "ShellPort": (0.08, 0.16)},
        (Canvas(-0.05, 0.05, -0.05, 0.05),
         [circle(0, 0, 0.04, "#fb923c", stroke=None, opacity=0.6), circle(0, 0, 0.022, "#fff7ed", stroke=None)]))

    out["AR-77"] = (Canvas(-0.34, 0.92, -0.18, 0.27), {
        "Rifle": [poly([(-0.30, 0.02), (-0.06, 0.06), (-0.06, 0.14), (-0.30, 0.15)], "#1f2937"),
                  rect(-0.24, 0.05, -0.12, 0.11, "#0b0f19", stroke=None),
                  grip("#111827"),
                  rect(-0.08, 0.04, 0.46, 0.16, "#111827", r=0.02),
                  path("M 0.02 0.16 L 0.06 0.23 L 0.28 0.23 L 0.32 0.16", "none", width=0.03),
                  rect(0.0, 0.10, 0.36, 0.12, "#f97316", stroke=None),
                  rect(0.44, 0.08, 0.82, 0.12, "#374151"),
                  rect(0.80, 0.065, 0.88, 0.135, "#0b0f19")],
        "Magazine": [rect(0.10, -0.01, 0.20, 0.05, "#1f2937")],
        "Forestock": [rect(0.24, 0.01, 0.44, 0.07, "#1f2937", r=0.015),
                      line([(0.28, 0.02), (0.28, 0.06)], "#4b5563", 0.01),
                      line([(0.34, 0.02), (0.34, 0.06)], "#4b5563", 0.01),
                      line([(0.40, 0.02), (0.40, 0.06)], "#4b5563", 0.01)],
        "Shell": shell(),
        "Slide": drum(0),
        "SlideFire": drum(45),
    }, {"Muzzle": (0.89, 0.10), "ShellPort": (0.12, 0.17)},
        (Canvas(-0.13, 0.13, -0.03, 0.03),
         [rect(-0.12, -0.02, 0.12, 0.02, "#fde047", stroke=None, r=0.02, opacity=0.7),
          rect(-0.08, -0.008, 0.12, 0.008, "#fffbe0", stroke=None)]))

    out["PX-5"] = (Canvas(-0.28, 0.78, -0.16, 0.32), {
        "Rifle": [poly([(-0.24, 0.0), (-0.06, 0.04), (-0.06, 0.18), (-0.24, 0.16)], "#4c1d95"),
                  grip("#2e1065"),
                  rect(-0.08, 0.02, 0.40, 0.22, "#7c3aed", r=0.05),
                  poly([(0.0, 0.22), (0.26, 0.22), (0.18, 0.29), (0.04, 0.29)], "#5b21b6"),
                  rect(0.40, 0.05, 0.62, 0.19, "#6d28d9"),
                  line([(0.46, 0.05), (0.46, 0.19)], "#a78bfa", 0.016),
                  line([(0.52, 0.05), (0.52, 0.19)], "#a78bfa", 0.016),
                  line([(0.58, 0.05), (0.58, 0.19)], "#a78bfa", 0.016),
                  circle(0.66, 0.12, 0.075, "#4ade80"),
                  circle(0.675, 0.125, 0.03, "#f0fdf4", stroke=None)],
        "Magazine": [rect(0.04, -0.10, 0.16, 0.03, "#22c55e", r=0.015),
                     line([(0.07, -0.07), (0.13, -0.07)], "#14532d", 0.012)],
        "Forestock": [rect(0.20, -0.02, 0.38, 0.03, "#4c1d95", r=0.015)],
        "Shell": [circle(0, 0, 0.016, "#86efac", width=0.008)],
        "Slide": [rect(0.06, 0.10, 0.30, 0.14, "#ffffff", r=0.02, width=0.01)],
        "SlideFire": [rect(0.06, 0.10, 0.30, 0.14, "#ffffff", r=0.02, width=0.01)],
    }, {"Muzzle": (0.74, 0.12), "ShellPort": (0.18, 0.23)},
        (Canvas(-0.11, 0.11, -0.11, 0.11),
         [circle(0, 0, 0.1, "#4ade80", stroke=None, opacity=0.45), circle(0, 0, 0.06, "#86efac", stroke=None),
          circle(0.01, 0.01, 0.028, "#f0fdf4", stroke=None)]))
    return out
