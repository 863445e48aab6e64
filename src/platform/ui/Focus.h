#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vec2.h"

class Renderer;

/// Marks a Button as reachable by keys and game controllers.
class Focusable : public Component {};

/// Focus navigation for menus driven without a pointer: arrows, Tab and the d-pad move the focus
/// between the Focusable buttons a tap could reach now (active, interactable, on a shown canvas
/// and not covered by a panel; items of a scroll view count when the view itself is reachable,
/// and focusing one scrolls it into view); Enter or the south button presses the focused
/// button; Escape or the east button raises BackPressed for the screen to go back. The focus is
/// drawn as a frame once a key has moved it; a pointer press hides the frame. Main thread only.
class UiFocus {
  public:
    enum class Direction { Left, Right, Up, Down };

    /// The focused object, or nullptr (also once it is gone or no longer reachable).
    static Object* Current();
    /// Focuses an object (nullptr clears); shows the frame.
    static void Set(Object* focusable);
    /// Moves to the nearest reachable focusable in that direction; the first one when nothing
    /// is focused yet. False when there is nowhere to go.
    static bool Move(Direction direction);
    /// Tab order: top row first, left to right; wraps. backwards for Shift+Tab.
    static bool Next(bool backwards = false);
    /// Presses the focused button. False when nothing is focused.
    static bool Submit();
    /// Raises BackPressed.
    static void Back();
    /// Hides the frame (a pointer was used); the focus is kept for the next key.
    static void HideFrame();
    static bool FrameShown();
    /// Reachable focusables now, in tab order.
    static std::vector<Object*> Reachable();

    /// Escape / Back / the east button in a menu.
    static inline Event<> BackPressed;

    /// Draws the frame around the focused object (render stage; UiSystem::Draw calls it).
    static void DrawFrame(Renderer& renderer);
    /// Forgets the focus (between tests; on scene changes nothing else is needed: a focus in a
    /// destroyed scene reads as none).
    static void Reset();
};
