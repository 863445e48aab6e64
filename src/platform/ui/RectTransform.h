#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Vec2.h"
#include "platform/render/Rect.h"

class Canvas;
class Object;

/// A widget's box in its canvas, relative to its parent's box (canvas units, y up). The anchors
/// are fractions of the parent box; with both at one point the box has size sizeDelta, with them
/// apart it stretches and sizeDelta is added. anchoredPosition moves the pivot from the anchors'
/// reference point (the anchors interpolated at the pivot). Objects without a RectTransform take
/// their parent's box. The Transform's position and scale do not move UI.
class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    /// The box's own reference point, as fractions of its size (0,0 bottom-left).
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100.0f, 100.0f};

    /// Fills the parent exactly (anchors 0..1, no offsets).
    void Stretch();
    /// The box inside a parent box.
    Rect RectIn(const Rect& parent) const;
    /// The box in its canvas (canvas units).
    Rect CanvasRect() const;
    /// The box on screen (pixels, top-left origin).
    Rect ScreenRect() const;
    /// The box's size in canvas units.
    Vec2 Size() const { return CanvasRect().Size(); }
    /// Moves the box so its pivot sits at a canvas point (anchors kept).
    void SetPivotPosition(Vec2 canvasPoint);
    /// The nearest canvas at or above this object (nullptr when none).
    Canvas* GetCanvas() const;

    /// The box of any object in its canvas: its RectTransform's, else its parent's box;
    /// a canvas object's box is the whole canvas. {0,0,0,0} outside every canvas.
    static Rect CanvasRectOf(const Object& object);
};
