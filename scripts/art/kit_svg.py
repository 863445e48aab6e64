"""Small SVG writer for the character kit's art.

Shapes are given in a part's own world units with y up and the part's joint at (0, 0); a
Canvas turns them into an SVG file of 128 pixels per world unit and knows the pivot that puts
the joint back where it belongs.
"""

PX_PER_UNIT = 128
OUTLINE = "#1b1d29"
LINE = 0.018  # outline width in world units


def _num(v):
    return f"{v:.4f}".rstrip("0").rstrip(".")


def _pts(points):
    return " ".join(f"{_num(x)},{_num(y)}" for x, y in points)


def _style(fill, stroke, width, opacity, extra=""):
    s = f'fill="{fill}"'
    if stroke:
        s += f' stroke="{stroke}" stroke-width="{_num(width)}" stroke-linejoin="round" stroke-linecap="round"'
    if opacity < 1.0:
        s += f' opacity="{_num(opacity)}"'
    return s + extra


def rect(x0, y0, x1, y1, fill, stroke=OUTLINE, width=LINE, r=0.0, opacity=1.0):
    rx = f' rx="{_num(r)}"' if r else ""
    return (f'<rect x="{_num(min(x0, x1))}" y="{_num(min(y0, y1))}" width="{_num(abs(x1 - x0))}" '
            f'height="{_num(abs(y1 - y0))}"{rx} {_style(fill, stroke, width, opacity)}/>')


def circle(cx, cy, r, fill, stroke=OUTLINE, width=LINE, opacity=1.0):
    return f'<circle cx="{_num(cx)}" cy="{_num(cy)}" r="{_num(r)}" {_style(fill, stroke, width, opacity)}/>'


def ellipse(cx, cy, rx, ry, fill, stroke=OUTLINE, width=LINE, opacity=1.0):
    return (f'<ellipse cx="{_num(cx)}" cy="{_num(cy)}" rx="{_num(rx)}" ry="{_num(ry)}" '
            f'{_style(fill, stroke, width, opacity)}/>')


def poly(points, fill, stroke=OUTLINE, width=LINE, opacity=1.0):
    return f'<polygon points="{_pts(points)}" {_style(fill, stroke, width, opacity)}/>'


def line(points, color, width, opacity=1.0, cap="round"):
    style = _style("none", color, width, opacity).replace('stroke-linecap="round"', f'stroke-linecap="{cap}"')
    return f'<polyline points="{_pts(points)}" {style}/>'


def path(d, fill, stroke=OUTLINE, width=LINE, opacity=1.0, evenodd=False):
    rule = ' fill-rule="evenodd"' if evenodd else ""
    return f'<path d="{d}" {_style(fill, stroke, width, opacity, rule)}/>'


def limb(points, color, thickness, outline=OUTLINE):
    """A rounded limb along a polyline: an outline stroke under a colour stroke."""
    return (line(points, outline, thickness + 2 * LINE) + line(points, color, thickness))


class Canvas:
    """A part's image area in its own units: x from x0 to x1, y from y0 to y1, joint at 0,0."""

    def __init__(self, x0, x1, y0, y1):
        self.x0, self.x1, self.y0, self.y1 = x0, x1, y0, y1

    @property
    def size(self):
        return [round(self.x1 - self.x0, 4), round(self.y1 - self.y0, 4)]

    @property
    def pivot(self):
        return [round(-self.x0 / (self.x1 - self.x0), 4), round(-self.y0 / (self.y1 - self.y0), 4)]

    def svg(self, shapes, scale=1.0):
        w = round((self.x1 - self.x0) * PX_PER_UNIT * scale)
        h = round((self.y1 - self.y0) * PX_PER_UNIT * scale)
        k = PX_PER_UNIT * scale
        body = "".join(shapes)
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
                f'viewBox="0 0 {w} {h}"><g transform="matrix({_num(k)} 0 0 {_num(-k)} '
                f'{_num(-self.x0 * k)} {_num(self.y1 * k)})">{body}</g></svg>\n')
