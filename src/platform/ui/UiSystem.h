#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/Vec2.h"
#include "platform/render/Rect.h"

class Camera;
class Canvas;
class Graphic;
class Object;
class Renderer;

/// Draws the canvases and routes pointers to widgets. A press goes to the top-most raycast
/// target under it: canvases by sortingOrder (world-space canvases under screen ones), within
/// a canvas later siblings over earlier ones; inactive objects neither draw nor take presses.
/// Each pointer (mouse, every finger, scripts) is tracked on its own. Main thread only.
class UiSystem {
  public:
    static constexpr int64_t kMousePointer = std::numeric_limits<int64_t>::min();
    static constexpr int64_t kScriptPointer = std::numeric_limits<int64_t>::min() + 1;
    /// Screen pixels a press may move before a scroll view around it takes it as a drag.
    static constexpr float kDragThreshold = 12.0f;

    /// A pointer goes down at a screen point. True when a widget was hit (so the press is
    /// the UI's, whether or not the widget reacts).
    static bool PressAt(Vec2 screenPoint, int64_t pointerId = kMousePointer);
    /// A held pointer moves (drags what it pressed).
    static void MoveTo(Vec2 screenPoint, int64_t pointerId = kMousePointer);
    /// A pointer comes up; the pressed widget gets its release, and a click when the pointer is
    /// still over it. True when a widget had been pressed.
    static bool ReleaseAt(Vec2 screenPoint, int64_t pointerId = kMousePointer);
    /// Press and release at one point; true when a widget was hit.
    static bool TapAt(Vec2 screenPoint);
    /// Taps the centre of a widget's box through the same dispatch. False, with the reason in
    /// whyNot, when it is missing, inactive, not interactable, off screen or covered.
    static bool Tap(Object* widget, std::string* whyNot = nullptr);

    /// The top-most raycast target at a screen point, or nullptr.
    static Graphic* RaycastAt(Vec2 screenPoint);
    /// The object that would take a press at the point (the hit graphic's object or its
    /// nearest parent with a pointer handler), or nullptr.
    static Object* PressTargetAt(Vec2 screenPoint);
    /// True while the pointer holds something pressed.
    static bool IsHeld(int64_t pointerId = kMousePointer);

    /// Screen box of any object on a canvas ({} when on none).
    static Rect ScreenRectOf(const Object& object);
    /// Draws every shown canvas (world-space ones only with a camera). Render stage.
    static void Draw(Renderer& renderer, Camera* camera);
    /// Forgets every held pointer (between tests, on scene changes).
    static void Reset();

    /// One graphic of the frame in draw order, with where it lands.
    struct Item {
        Graphic* graphic;
        Rect screen;
        float scale;
    };
    /// The frame's graphics, bottom-most first.
    static void Collect(std::vector<Item>& out, bool withWorldCanvases);
};
