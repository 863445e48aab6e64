/*
 * Fills one text draw from the label's fields, turning the font size from canvas units into
 * pixels.
 */
#include "platform/ui/Text.h"

#include "platform/render/Renderer.h"

void Text::DrawUi(Renderer& renderer, const Rect& r, float scale) {
    TextDraw d;
    d.text = text;
    d.pixelSize = fontSize * scale;
    d.bold = bold;
    d.color = DrawColor();
    d.box = r;
    d.align = align;
    d.wrap = wrap;
    renderer.DrawText(d);
}
