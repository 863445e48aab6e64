#pragma once
#include <string>

#include "platform/render/SdlRenderer.h"

struct SDL_Window;

/// A real SDL window: high-DPI aware, vsync on, optionally fullscreen on the desktop, drawing
/// at a fixed logical size that SDL letterboxes into the window (and maps touch and mouse
/// into). Needs a display (or SDL's dummy video driver).
class WindowRenderer : public SdlRenderer {
  public:
    /// Opens the window with a logical size of width x height; check Ok().
    WindowRenderer(int width, int height, bool fullscreen);
    ~WindowRenderer() override;

    RenderKind Kind() const override { return RenderKind::Window; }
    /// Writes a queued screenshot, then shows the frame.
    void EndFrame() override;
    /// Queues the screenshot for the end of the next frame (the back buffer is gone once
    /// shown); true when queued.
    bool SaveScreenshot(const std::string& path) override;

    SDL_Window* Window() const { return window_; }

  protected:
    float PixelScale() const override;

  private:
    SDL_Window* window_ = nullptr;
    std::string pendingShot_;
};
