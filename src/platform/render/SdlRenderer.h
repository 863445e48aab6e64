#pragma once
#include <memory>

#include "platform/render/DrawQueue.h"
#include "platform/render/FontCache.h"
#include "platform/render/PaintedCache.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlSession.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextureCache.h"

struct SDL_Renderer;

/// Drawing through an SDL_Renderer: what the window and off-screen back ends share. Owns the
/// SDL session, the renderer and its caches; subclasses make the renderer and its target.
class SdlRenderer : public Renderer {
  public:
    ~SdlRenderer() override;

    PixelSize OutputSize() const override;
    void BeginFrame(Color clear) override;
    void FillRect(const Rect& rect, Color color) override;
    void DrawSprite(const SpriteDraw& sprite) override;
    void PreloadSprite(const SpriteDraw& sprite) override;
    void PreloadImage(std::string_view path) override;
    void DrawPainted(uint64_t key, int x, int y, const Painter& paint) override;
    void PreloadPainted(uint64_t key, const Painter& paint) override;
    void DrawText(const TextDraw& text) override;
    Vec2 MeasureText(std::string_view text, float pixelSize, bool bold) override;
    PixelSize TextureSize(std::string_view path) override;
    std::optional<Pixel> ReadPixel(int x, int y) override;
    ReleasedArt ReleaseUnusedArt() override;

    SDL_Renderer* Native() const { return renderer_; }
    TextureCache& Textures() { return *textures_; }
    PaintedCache& Painted() { return *painted_; }
    bool Ok() const { return renderer_ != nullptr; }
    /// True when draws are held to the end of the frame and hidden parts cut (software).
    bool CutsOverdraw() const { return queued_; }
    /// Turns the cut off (or back on, in software): off, every draw goes to SDL at once, as on
    /// a GPU. Between frames only.
    void SetCutOverdraw(bool on);
    /// The last frame's opaque fills: what was asked and what was drawn after the cut.
    const DrawQueue& Queue() const { return queue_; }

  protected:
    explicit SdlRenderer(uint32_t sdlFlags);
    /// Takes the renderer the subclass made and builds the caches over it.
    void Adopt(SDL_Renderer* renderer);
    /// Physical pixels per logical pixel (texts are rasterised at this density).
    virtual float PixelScale() const { return 1.0f; }
    /// Writes the current render target as a PNG.
    bool WriteTarget(const std::string& path);
    void FreeRenderer();
    /// Draws what the frame has queued and sweeps the caches; before presenting or reading.
    void FinishFrame();
    void FlushQueue();
    /// An opaque rectangle in target pixels (SDL's plain fill unless a subclass writes rows).
    virtual void FillOpaque(const DrawQueue::IntRect& rect, Color color);
    /// Issues one copy to SDL now (a subclass may write a painted picture's rows itself).
    virtual void CopyNow(const DrawQueue::Copy& copy);
    /// True when CopyNow copies painted pictures from their pixels, so they need no texture.
    virtual bool CopiesPaintedPixels() const { return false; }

    SdlSession session_;
    SDL_Renderer* renderer_ = nullptr;

  private:
    void FillBlended(const DrawQueue::IntRect& rect, Color color);
    void Issue(const DrawQueue::Copy& copy);

    bool software_ = false;
    bool queued_ = false;
    DrawQueue queue_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<PaintedCache> painted_;
    std::unique_ptr<FontCache> fonts_;
    std::unique_ptr<TextCache> texts_;
};
