#pragma once
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Vec2.h"

class Renderer;
class Renderable;

/// Draws the live scenes (the active one and the persistent one) once per frame in the
/// engine's Render stage: world renderables through Camera::Main() in sorting order, then the
/// UI canvases on top. Lives as long as the renderer it draws with; main thread only.
class RenderSystem {
  public:
    /// Hooks the engine's Render stage (removed again by the destructor).
    RenderSystem(Engine& engine, Renderer& renderer);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    /// The render system of the run, or nullptr (screenshots from scripts go through it).
    static RenderSystem* Current();

    /// Draws and shows one frame now (the Render hook calls this).
    void DrawFrame();
    Renderer& GetRenderer() const { return renderer_; }
    /// Has the renderer make the art of every world renderable of the live scenes at the
    /// main camera's zoom, shown or not, in view or not (the load before play); returns how
    /// many renderables were asked.
    int PreloadArt();
    /// Has the renderer make every image (SVG, PNG) under the folders, relative to the data
    /// folder, at its natural size; returns how many images were asked.
    int PreloadImages(const std::vector<std::string>& folders);
    /// World renderables drawn in the last frame.
    int LastWorldDrawCount() const { return static_cast<int>(drawList_.size()); }

    /// The clear colour when no camera is live.
    Color clearColor = Color::Black();

  private:
    Engine& engine_;
    Renderer& renderer_;
    int hook_ = 0;
    std::vector<Renderable*> drawList_;
};
