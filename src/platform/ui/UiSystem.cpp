/*
 * Draws the graphics of the shown canvases and routes pointers to the widgets under them. Collect
 * flattens the canvases into one list from back to front; Draw runs through it forwards and
 * RaycastAt backwards, so what is seen on top is what gets pressed. PressAt records the target
 * under its pointer id in HeldPointers, and MoveTo and ReleaseAt work from that record wherever
 * the pointer has gone since. Tap first checks that a widget can be reached, then sends an
 * ordinary press and release.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <map>

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace {
// What a pressed pointer is bound to. The target is fetched through the Ref again when needed, as
// a handler may destroy the widget in between.
struct Held {
    Ref<Object> target;
    Vec2 pressPosition;
};
std::map<int64_t, Held>& HeldPointers() {
    static std::map<int64_t, Held> held;
    return held;
}

// Adds an object's graphics before its children's, so children draw over their parent and later
// siblings over earlier ones. The box is handed down from parent to child, which spares each
// object the climb RectTransform::CanvasRectOf would make. An inactive object leaves out its whole
// subtree.
void Walk(Object& o, const Rect& parent, const Canvas& canvas, bool root, float scale,
          std::vector<UiSystem::Item>& out) {
    if (!o.ActiveSelf() || o.IsDestroyed()) return;
    Rect r = parent;
    if (root) {
        r = canvas.RootRect();
    } else if (auto* rt = o.GetComponent<RectTransform>()) {
        r = rt->RectIn(parent);
    }
    Rect screen = canvas.ToScreen(r);
    for (Graphic* g : o.GetComponents<Graphic>())
        if (g->Enabled()) out.push_back({g, screen, scale});
    for (Object* child : o.transform.Children())
        if (!child->GetComponent<Canvas>())
            Walk(*child, r, canvas, false, scale, out);  // nested canvases draw on their own
}

// Lists enabled handlers whether or not they accept pointers, so a widget that is not interactable
// is still found as a target and blocks what lies under it.
std::vector<PointerHandler*> HandlersOn(Object& o) {
    std::vector<PointerHandler*> out;
    for (Component* c : o.GetComponents<Component>())
        if (auto* h = dynamic_cast<PointerHandler*>(c); h && c->IsActiveAndEnabled())
            out.push_back(h);
    return out;
}

Object* TargetFor(Graphic* g) {
    for (Object* o = &g->GetObject(); o; o = o->transform.Parent()) {
        // Tested before the canvas check, so a handler on the canvas object itself still counts.
        if (!HandlersOn(*o).empty()) return o;
        if (o->GetComponent<Canvas>()) break;  // presses do not leave their canvas
    }
    return &g->GetObject();  // a bare graphic still blocks
}

// The nearest object above target (itself excluded) whose handler takes drags from children,
// unless target itself wants drags (sliders, sticks, a list).
Object* DragTakerAbove(Object& target) {
    // After a handover the list is itself the target; this keeps the next move from passing the
    // drag on to an outer list.
    for (PointerHandler* h : HandlersOn(target))
        if (h->TakesDragFromChildren()) return nullptr;
    for (Object* o = target.transform.Parent(); o; o = o->transform.Parent()) {
        for (PointerHandler* h : HandlersOn(*o))
            if (h->TakesDragFromChildren() && h->AcceptsPointer()) return o;
        if (o->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

template <class F>
void Send(Object* target, F&& call) {
    if (!target) return;
    // AcceptsPointer is asked just before each call, so a handler that an earlier one made refuse
    // pointers is skipped.
    for (PointerHandler* h : HandlersOn(*target))
        if (h->AcceptsPointer()) call(*h);
}
}  // namespace

void UiSystem::Collect(std::vector<Item>& out, bool withWorld) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : Canvas::All())
        if (c->IsShown() && (withWorld || c->renderMode == Canvas::RenderMode::ScreenSpace))
            canvases.push_back(c);
    // The sort is stable, so canvases with equal sortingOrder keep their order from Canvas::All()
    // and do not swap between frames.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        bool aw = a->renderMode == Canvas::RenderMode::WorldSpace,
             bw = b->renderMode == Canvas::RenderMode::WorldSpace;
        if (aw != bw) return aw;  // world panels lie under the screen's
        return a->sortingOrder < b->sortingOrder;
    });
    for (Canvas* c : canvases) Walk(c->GetObject(), {}, *c, true, c->ScaleFactor(), out);
}

void UiSystem::Draw(Renderer& renderer, Camera* camera) {
    // Static so that the list's memory is reused from frame to frame.
    static std::vector<Item> items;
    items.clear();
    Collect(items, camera != nullptr);
    for (const Item& it : items) it.graphic->DrawUi(renderer, it.screen, it.scale);
    // Drawn last so that the focus frame lies over every canvas.
    UiFocus::DrawFrame(renderer);
}

Graphic* UiSystem::RaycastAt(Vec2 p) {
    std::vector<Item> items;
    // World canvases can be hit only while there is a main camera, much as Draw leaves them out
    // without one.
    Collect(items, Camera::Main() != nullptr);
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->graphic->raycastTarget && it->screen.Contains(p)) return it->graphic;
    return nullptr;
}

Object* UiSystem::PressTargetAt(Vec2 p) {
    Graphic* g = RaycastAt(p);
    return g ? TargetFor(g) : nullptr;
}

bool UiSystem::IsHeld(int64_t pointerId) {
    return HeldPointers().count(pointerId) > 0;
}

bool UiSystem::PressAt(Vec2 p, int64_t id) {
    auto& held = HeldPointers();
    if (held.count(id)) ReleaseAt(p, id);  // a lost release must not leave a widget stuck
    UiFocus::HideFrame();
    Object* target = PressTargetAt(p);
    if (!target) return false;
    // Recorded before the handlers run, so IsHeld is already true inside OnPointerDown.
    held[id] = {Ref<Object>(target), p};
    PointerEvent e{id, p, p};
    Send(target, [&](PointerHandler& h) { h.OnPointerDown(e); });
    return true;
}

void UiSystem::MoveTo(Vec2 p, int64_t id) {
    auto& held = HeldPointers();
    auto it = held.find(id);
    if (it == held.end()) return;
    PointerEvent e{id, p, it->second.pressPosition};
    // Measured from the press point and not from the last move, so a slow drag made of tiny steps
    // passes the threshold too.
    Vec2 d = p - it->second.pressPosition;
    if (Object* target = it->second.target.Get();
        target && d.x * d.x + d.y * d.y > kDragThreshold * kDragThreshold) {
        // A press on a list's button that moves on is the list's drag, not the button's.
        if (Object* list = DragTakerAbove(*target)) {
            // The button gets its release before the list gets its press. The record is switched
            // in between, so later moves and the final release go to the list and the button gets
            // no click.
            Send(target, [&](PointerHandler& h) { h.OnPointerUp(e); });
            it->second.target = Ref<Object>(list);
            Send(list, [&](PointerHandler& h) { h.OnPointerDown(e); });
        }
    }
    Send(it->second.target.Get(), [&](PointerHandler& h) { h.OnDrag(e); });
}

bool UiSystem::ReleaseAt(Vec2 p, int64_t id) {
    auto& held = HeldPointers();
    auto it = held.find(id);
    if (it == held.end()) return false;
    // The record is copied and erased before any handler runs, so a handler that presses, releases
    // or resets pointers finds this one already free and leaves h intact.
    Held h = it->second;
    held.erase(it);
    Object* target = h.target.Get();
    PointerEvent e{id, p, h.pressPosition};
    Send(target, [&](PointerHandler& x) { x.OnPointerUp(e); });
    // The release may have changed the tree; resolve the target again before clicking.
    if (target && h.target.Get() && PressTargetAt(p) == target)
        Send(target, [&](PointerHandler& x) { x.OnPointerClick(e); });
    return true;
}

bool UiSystem::TapAt(Vec2 p) {
    bool hit = PressAt(p, kScriptPointer);
    // Also runs when the press hit nothing; ReleaseAt then finds no record and does nothing.
    ReleaseAt(p, kScriptPointer);
    return hit;
}

// Runs the checks from cheap to costly and stops at the first that fails, putting the reason in
// whyNot when one is given. True means that the press and release were sent to the widget or to a
// control above it.
bool UiSystem::Tap(Object* widget, std::string* whyNot) {
    auto fail = [&](const std::string& reason) {
        if (whyNot) *whyNot = reason;
        return false;
    };
    if (!widget || widget->IsDestroyed()) return fail("no such widget");
    const std::string path = widget->Path();
    if (!widget->ActiveInHierarchy()) return fail(path + " is inactive");
    for (PointerHandler* h : HandlersOn(*widget))
        if (!h->AcceptsPointer()) return fail(path + " is not interactable");
    Canvas* canvas = widget->GetComponentInParent<Canvas>();
    if (!canvas || !canvas->IsShown()) return fail(path + " is not on a shown canvas");
    Rect r = ScreenRectOf(*widget);
    if (r.w <= 0.0f || r.h <= 0.0f) return fail(path + " has no size");
    Vec2 c = r.Center();
    if (!Rect{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}
             .Contains(c))
        return fail(path + " is off screen");
    Graphic* hit = RaycastAt(c);
    if (!hit) return fail(path + " has nothing that takes presses at its centre");
    Object* target = TargetFor(hit);
    // Tapping a part of a control (its label) counts as tapping the control.
    bool ours = false;
    // Only the way up from the widget counts: a label finds its button, but a panel whose centre
    // lies under its own child button is refused as covered.
    for (Object* o = widget; o && !ours; o = o->transform.Parent()) ours = o == target;
    if (!ours) return fail(path + " is covered by " + hit->GetObject().Path());
    // The target may be a parent of the widget, which the check above did not look at.
    for (PointerHandler* h : HandlersOn(*target))
        if (!h->AcceptsPointer()) return fail(target->Path() + " is not interactable");
    TapAt(c);
    return true;
}

// Without a canvas the box is empty, which Slider and Joystick take as having nothing to measure
// against.
Rect UiSystem::ScreenRectOf(const Object& o) {
    Canvas* canvas = o.GetComponentInParent<Canvas>();
    return canvas ? canvas->ToScreen(RectTransform::CanvasRectOf(o)) : Rect{};
}

// Drops the holds without sending OnPointerUp; later moves and releases of those pointers find no
// record and do nothing.
void UiSystem::Reset() {
    HeldPointers().clear();
    UiFocus::Reset();
}
