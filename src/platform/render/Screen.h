#pragma once

/// The game's view of the output: its logical size in pixels and its density. Set by the render
/// back end at start and by the render system every frame; headless runs keep the size they
/// were started with, so layout and cameras work without a display. Main thread only.
class Screen {
  public:
    static int Width();
    static int Height();
    /// Dots per inch of the display (a desktop guess when the system does not say).
    static float Dpi();

    /// Sets the logical size; sizes below 1 are raised to 1.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
};
