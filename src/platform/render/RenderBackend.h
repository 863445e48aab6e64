#pragma once
#include <memory>
#include <optional>
#include <string_view>

#include "platform/render/Renderer.h"
#include "platform/render/WindowRenderer.h"

/// Start-up of the drawing side: picks and builds the back end, starting the parts of SDL it
/// needs (video only for a window; the dummy video driver off-screen; nothing headless) with
/// SDL_ttf and SDL_image. Everything shuts down when the returned renderer is destroyed.
class RenderBackend {
  public:
    /// Builds the back end with a logical output of width x height. Never returns nullptr: a
    /// back end that cannot start logs one line and the run goes on headless. Sets Screen's
    /// size and density.
    static std::unique_ptr<Renderer> Create(RenderKind kind, int width, int height);
    /// The same with the window's options (the rest of them only apply to a window).
    static std::unique_ptr<Renderer> Create(RenderKind kind, WindowOptions window);

    /// "window", "headless" or "offscreen" (as on the command line); nullopt otherwise.
    static std::optional<RenderKind> ParseKind(std::string_view name);
    static std::string_view KindName(RenderKind kind);
};
