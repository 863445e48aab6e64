/*
 * Tracks one focused object and moves the focus by screen geometry among the objects a tap could
 * hit now. Reachable walks the shown screen-space canvases, Move and Next choose from its result,
 * and Focus stores the choice and scrolls it into view. Current checks the stored object anew on
 * each call, so a covered or disabled one reads as none but counts again once it is reachable. The
 * frame flag is kept apart from the focus, so the frame can be hidden without losing the place.
 */
#include "platform/ui/Focus.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiSystem.h"

namespace {
struct FocusState {
    Ref<Object> current;
    bool frame = false;
};
FocusState& F() {
    static FocusState s;
    return s;
}

// Walks up the parents; root counts as within itself, and a null start gives false.
bool Within(const Object* o, const Object* root) {
    for (; o; o = o->transform.Parent())
        if (o == root) return true;
    return false;
}

// A tap at p would land on `owner` (or a part of it).
bool LandsOn(Vec2 p, const Object& owner) {
    Graphic* g = UiSystem::RaycastAt(p);
    return g && Within(&g->GetObject(), &owner);
}

bool IsReachable(Object& o) {
    if (o.IsDestroyed() || !o.ActiveInHierarchy()) return false;
    auto* f = o.GetComponent<Focusable>();
    if (!f || !f->Enabled()) return false;
    auto* b = o.GetComponent<Button>();
    if (b && (!b->IsActiveAndEnabled() || !b->Interactable())) return false;
    Canvas* canvas = o.GetComponentInParent<Canvas>();
    if (!canvas || !canvas->IsShown()) return false;
    Rect r = UiSystem::ScreenRectOf(o);
    if (r.w <= 0.0f || r.h <= 0.0f) return false;
    if (ScrollRect* list = ScrollRect::Around(o)) {
        // Out of view is fine: focusing scrolls it in. The view itself must be uncovered
        // where the item would show.
        Rect view = UiSystem::ScreenRectOf(list->GetObject());
        Vec2 c = r.Center();
        // Moves the item's centre to the nearest point one pixel inside the view: for a view from
        // y 100 to 400 and an item centred at 650, the tested y is 399.
        Vec2 p{std::clamp(c.x, view.x + 1.0f, view.x + view.w - 1.0f),
               std::clamp(c.y, view.y + 1.0f, view.y + view.h - 1.0f)};
        return LandsOn(p, list->GetObject());
    }
    Vec2 c = r.Center();
    if (c.x < 0 || c.y < 0 || c.x > Screen::Width() || c.y > Screen::Height()) return false;
    // A hit on a child, such as a label, counts too; a raycast target of another object over the
    // centre makes this one unreachable.
    return LandsOn(c, o);
}

void Collect(Object& o, std::vector<Object*>& out) {
    // An inactive object ends the walk for its whole subtree.
    if (!o.ActiveSelf() || o.IsDestroyed()) return;
    if (o.GetComponent<Focusable>() && IsReachable(o)) out.push_back(&o);
    for (Object* ch : o.transform.Children()) Collect(*ch, out);
}

void Focus(Object* o) {
    F().current = Ref<Object>(o);
    // Clearing the focus also hides the frame.
    F().frame = o != nullptr;
    if (o)
        if (ScrollRect* list = ScrollRect::Around(*o)) list->Reveal(*o);
}
}  // namespace

std::vector<Object*> UiFocus::Reachable() {
    std::vector<Object*> out;
    // World-space canvases are left out, so Move and Next do not step to their objects, though Set
    // can still focus one.
    for (Canvas* c : Canvas::All())
        if (c->IsShown() && c->renderMode == Canvas::RenderMode::ScreenSpace)
            Collect(c->GetObject(), out);
    // Rows from the top (screen y grows downwards), then left to right.
    std::stable_sort(out.begin(), out.end(), [](Object* a, Object* b) {
        Vec2 ca = UiSystem::ScreenRectOf(*a).Center(), cb = UiSystem::ScreenRectOf(*b).Center();
        if (std::fabs(ca.y - cb.y) > 8.0f) return ca.y < cb.y;
        return ca.x < cb.x;
    });
    return out;
}

Object* UiFocus::Current() {
    Object* o = F().current.Get();
    return o && IsReachable(*o) ? o : nullptr;
}

void UiFocus::Set(Object* o) {
    Focus(o);
}

bool UiFocus::Move(Direction d) {
    std::vector<Object*> all = Reachable();
    if (all.empty()) return false;
    Object* from = Current();
    if (!from) {
        // With no usable focus the direction is ignored and the first object in tab order is
        // taken.
        Focus(all.front());
        return true;
    }
    Vec2 dir = d == Direction::Left    ? Vec2{-1, 0}
               : d == Direction::Right ? Vec2{1, 0}
               : d == Direction::Up    ? Vec2{0, -1}
                                       : Vec2{0, 1};
    Vec2 c0 = UiSystem::ScreenRectOf(*from).Center();
    Object* best = nullptr;
    float bestScore = 0.0f;
    for (Object* o : all) {
        if (o == from) continue;
        Vec2 v = UiSystem::ScreenRectOf(*o).Center() - c0;
        float along = v.x * dir.x + v.y * dir.y;
        // Only objects more than one pixel ahead count, which leaves out those level with the
        // current one.
        if (along <= 1.0f) continue;
        // As dir has length 1, this cross product is the sideways distance. A button 100 ahead and
        // 0 aside scores 100, one 60 ahead and 30 aside scores 120, so the first wins.
        float across = std::fabs(v.x * dir.y - v.y * dir.x);
        // Straight ahead beats nearer but far to the side.
        float score = along + 2.0f * across;
        if (!best || score < bestScore) {
            best = o;
            bestScore = score;
        }
    }
    if (!best) return false;
    Focus(best);
    return true;
}

bool UiFocus::Next(bool backwards) {
    std::vector<Object*> all = Reachable();
    if (all.empty()) return false;
    Object* from = Current();
    // Finds nothing when there is no focus or it lies outside the list; the step then starts at
    // the first object, or at the last when going backwards.
    auto it = std::find(all.begin(), all.end(), from);
    size_t i = 0;
    if (it != all.end()) {
        size_t at = static_cast<size_t>(it - all.begin());
        // Adding the size before taking 1 keeps the unsigned index from wrapping below zero: with
        // 4 objects, going back from 0 gives 3 % 4 = 3.
        i = backwards ? (at + all.size() - 1) % all.size() : (at + 1) % all.size();
    } else if (backwards) {
        i = all.size() - 1;
    }
    Focus(all[i]);
    return true;
}

bool UiFocus::Submit() {
    Object* o = Current();
    if (!o) return false;
    // The focus outlives HideFrame, so a key press shows again which button it acts on.
    F().frame = true;
    if (auto* b = o->GetComponent<Button>()) b->onClick.Raise();
    return true;
}

void UiFocus::Back() {
    BackPressed.Raise();
}

void UiFocus::HideFrame() {
    F().frame = false;
}

bool UiFocus::FrameShown() {
    return F().frame && Current() != nullptr;
}

void UiFocus::DrawFrame(Renderer& renderer) {
    if (!F().frame) return;
    Object* o = Current();
    if (!o) return;
    Rect r = UiSystem::ScreenRectOf(*o);
    Canvas* canvas = o->GetComponentInParent<Canvas>();
    // Five canvas units thick, but at least 3 pixels: a scale of 0.5 gives 3, a scale of 2 gives
    // 10.
    const float t = std::max(3.0f, 5.0f * (canvas ? canvas->ScaleFactor() : 1.0f));
    const Color c{1.0f, 0.93f, 0.45f, 1.0f};
    const float g = t;  // a small gap so the frame does not hide the button's edge
    // Grows the box by gap and thickness on each side, so with t at 5 a 100 pixel wide button gets
    // a 120 pixel wide frame.
    Rect o2{r.x - g - t, r.y - g - t, r.w + 2 * (g + t), r.h + 2 * (g + t)};
    renderer.FillRect({o2.x, o2.y, o2.w, t}, c);
    renderer.FillRect({o2.x, o2.y + o2.h - t, o2.w, t}, c);
    renderer.FillRect({o2.x, o2.y, t, o2.h}, c);
    renderer.FillRect({o2.x + o2.w - t, o2.y, t, o2.h}, c);
}

void UiFocus::Reset() {
    F() = {};
}
