#pragma once
#include "platform/render/Renderer.h"

/// Draws nothing and starts no part of SDL: for headless runs, where frames are simulated
/// only. Keeps an output size so cameras and canvases still lay out.
class HeadlessRenderer : public Renderer {
  public:
    HeadlessRenderer(int width, int height) : size_{width, height} {}

    RenderKind Kind() const override { return RenderKind::Headless; }
    bool DrawsPixels() const override { return false; }
    PixelSize OutputSize() const override { return size_; }
    void BeginFrame(Color) override {}
    void FillRect(const Rect&, Color) override {}
    void DrawSprite(const SpriteDraw&) override {}
    void DrawText(const TextDraw&) override {}
    Vec2 MeasureText(std::string_view, float, bool) override { return {}; }
    PixelSize TextureSize(std::string_view) override { return {}; }
    void EndFrame() override {}
    /// Logs that nothing is drawn and returns false.
    bool SaveScreenshot(const std::string& path) override;
    std::optional<Pixel> ReadPixel(int, int) override { return std::nullopt; }

  private:
    PixelSize size_;
};
