#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Rect.h"

class Renderer;
class Camera;

/// What a world drawable gets when the frame is drawn.
struct RenderContext {
    Renderer& renderer;
    const Camera& camera;
    /// The world rectangle in view, for skipping what lies outside it.
    Rect view;
};

/// A component drawn in the world through the main camera. Lower sortingOrder draws first
/// (further back); equal orders draw in creation order. Drawn only while active, enabled and
/// in a live scene.
class Renderable : public Component {
  public:
    int sortingOrder = 0;

    Renderable();
    ~Renderable() override;

    /// Draws this frame's picture of the component (render stage only).
    virtual void Draw(const RenderContext& context) = 0;
    /// Has the renderer make the art Draw would use at this zoom, wherever the component is
    /// (in view or not, shown or hidden): the load before play. Nothing by default.
    virtual void Preload(const RenderContext&) {}

    /// Every renderable that exists, in creation order (the render system filters and sorts).
    static const std::vector<Renderable*>& All();

  private:
    static void CloseHoles();
    size_t registryIndex_ = 0;
};
