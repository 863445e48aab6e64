#pragma once
#include "platform/render/SdlRenderer.h"

struct SDL_Surface;

/// Draws into an RGBA surface in memory with SDL's software renderer: no display needed
/// (SDL's dummy video driver is used), so tests and CI can render and save real frames.
class OffScreenRenderer : public SdlRenderer {
  public:
    /// Makes a width x height target; check Ok() (a failure is logged).
    OffScreenRenderer(int width, int height);
    ~OffScreenRenderer() override;

    RenderKind Kind() const override { return RenderKind::OffScreen; }
    void EndFrame() override;
    /// Writes the surface (the last frame drawn) at once.
    bool SaveScreenshot(const std::string& path) override;
    std::optional<Pixel> ReadPixel(int x, int y) override;

    /// The frame in memory (ARGB8888).
    SDL_Surface* Surface() const { return surface_; }

  protected:
    /// Opaque fills are written straight into the surface's rows (see the .cpp).
    void FillOpaque(const DrawQueue::IntRect& rect, Color color) override;
    /// Painted pictures are copied straight from their pixels into the surface's rows.
    void CopyNow(const DrawQueue::Copy& copy) override;
    bool CopiesPaintedPixels() const override { return true; }

  private:
    SDL_Surface* surface_ = nullptr;
};
