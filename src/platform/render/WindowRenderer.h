#pragma once
#include <string>

#include "platform/render/SdlRenderer.h"

struct SDL_Window;

/// What the window opens with; everything but the size can change later.
struct WindowOptions {
    int width = 1280;  ///< the logical size the game lays out against
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    /// Window pixels per logical pixel at the start (2 stands in for a high-density display
    /// where the platform has none, e.g. X11); the window opens at width x height times it.
    int renderScale = 1;
    /// The window's icon, an image file (SVG or PNG); empty: none.
    std::string iconPath;
};

/// A real SDL window: high-DPI aware, vsync on or off, windowed or full screen on the desktop,
/// drawing at a fixed logical size that SDL letterboxes into the window (and maps touch and
/// mouse into). Needs a display (or SDL's dummy video driver). Main thread only.
class WindowRenderer : public SdlRenderer {
  public:
    /// Opens the window; check Ok().
    explicit WindowRenderer(const WindowOptions& options);
    ~WindowRenderer() override;

    /// The open window of the run, or nullptr (headless, off-screen).
    static WindowRenderer* Current();

    RenderKind Kind() const override { return RenderKind::Window; }
    /// Starts a frame: the bars around the letterboxed picture black, the picture cleared.
    void BeginFrame(Color clear) override;
    /// Writes a queued screenshot, then shows the frame; logs the picture's place in the
    /// window whenever the window's size changed.
    void EndFrame() override;
    /// Queues the screenshot for the end of the next frame (the back buffer is gone once
    /// shown); true when queued.
    bool SaveScreenshot(const std::string& path) override;

    /// Fills the desktop (SDL_WINDOW_FULLSCREEN_DESKTOP) or goes back to the window's last
    /// windowed size. False (with a log line) when SDL refuses.
    bool SetFullscreen(bool on);
    bool IsFullscreen() const;
    /// Waits for the display's refresh before showing a frame, or not. False (with a log
    /// line) when the renderer cannot change it.
    bool SetVsync(bool on);
    bool Vsync() const { return vsync_; }

    /// The letterboxed picture inside the window, in window pixels.
    struct Viewport {
        int windowWidth = 0, windowHeight = 0;
        int x = 0, y = 0, width = 0, height = 0;
    };
    Viewport PictureViewport() const;

    SDL_Window* Window() const { return window_; }

  protected:
    float PixelScale() const override;

  private:
    void SetIcon(const std::string& path);
    void ReportViewportIfChanged();

    SDL_Window* window_ = nullptr;
    std::string pendingShot_;
    bool vsync_ = true;
    int windowedWidth_ = 0, windowedHeight_ = 0;  // restored when full screen ends
    int reportedWidth_ = 0, reportedHeight_ = 0;
};
