/*
 * Redraws a character's renderers as UI sprites, back to front, scaling world units to the box's
 * pixels. Hiding the figure in the world only disables its renderers, so DrawUi still reads their
 * images, transforms and colours.
 */
#include "platform/kit/CharacterView.h"

#include <cmath>

#include "platform/kit/Character.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"

CharacterView::CharacterView() {
    raycastTarget = false;  // a picture: presses go to what lies under it
}

void CharacterView::OnEnable() {
    if (Character* c = character.Get()) c->SetWorldVisible(false);
}

void CharacterView::LateUpdate() {
    if (Character* c = character.Get(); c && c->WorldVisible()) c->SetWorldVisible(false);
}

void CharacterView::DrawUi(Renderer& renderer, const Rect& screenRect, float /*scale*/) {
    Character* c = character.Get();
    if (!c || viewHeight <= 0.0f) return;
    // Pixels per world unit: a box 280 high showing 2.8 units gives 100.
    const float ppu = screenRect.h / viewHeight;
    const Vec2 root = c->GetTransform().Position();
    const Vec2 centre = screenRect.Center();
    const Color tintColor = DrawColor();
    // The same placement SpriteRenderer makes through a camera, with the box as the camera.
    for (SpriteRenderer* r : c->Renderers()) {
        // The enabled flag is not consulted, as it is off here. The active check leaves out the
        // shell template.
        if (!c->Shows(*r) || !r->GetObject().ActiveInHierarchy()) continue;
        const Transform& t = r->GetTransform();
        Vec2 s = t.LossyScale();
        float pw = r->size.x * std::fabs(s.x) * ppu, ph = r->size.y * std::fabs(s.y) * ppu;
        if (pw <= 0.0f || ph <= 0.0f || r->color.a <= 0.0f) continue;
        Vec2 rel = t.Position() - root - focus;
        // Screen y grows downwards, world y upwards, hence the minus.
        Vec2 at{centre.x + rel.x * ppu, centre.y - rel.y * ppu};
        // A sprite flip and a negative scale cancel out.
        bool fx = r->flipX != (s.x < 0.0f), fy = r->flipY != (s.y < 0.0f);
        // Mirroring moves the pivot too: 0.25 becomes 0.75 of the width.
        float px = (fx ? 1.0f - r->pivot.x : r->pivot.x) * pw;
        float py = (fy ? r->pivot.y : 1.0f - r->pivot.y) * ph;
        SpriteDraw d;
        d.texture = r->sprite;
        d.dst = {at.x - px, at.y - py, pw, ph};
        d.center = {px, py};
        d.angle = -SpriteRenderer::VisualRotation(t);
        d.flipX = fx;
        d.flipY = fy;
        d.color = {r->color.r * tintColor.r, r->color.g * tintColor.g, r->color.b * tintColor.b,
                   r->color.a * tintColor.a};
        renderer.DrawSprite(d);
    }
}
