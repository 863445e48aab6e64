#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Vec2.h"
#include "platform/render/Rect.h"
#include "platform/render/TextAlign.h"

/// Which back end draws the frames, chosen once at start.
enum class RenderKind { Window, Headless, OffScreen };

/// One RGBA pixel read back from a frame.
struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Pixel&) const = default;
};

/// A size in whole pixels.
struct PixelSize {
    int width = 0;
    int height = 0;
    constexpr bool operator==(const PixelSize&) const = default;
};

/// One textured (or solid) quad in screen pixels: top-left origin, y down.
struct SpriteDraw {
    /// Image path (resolved against the data folder); empty draws a solid rectangle.
    std::string_view texture;
    Rect dst;
    /// The part of the texture to show, as fractions of its size (top-left origin).
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    /// Rotation centre, relative to dst's top-left corner.
    Vec2 center;
    /// Degrees, clockwise on screen.
    float angle = 0.0f;
    bool flipX = false;
    bool flipY = false;
    Color color = Color::White();
};

/// One line (or wrapped block) of text placed in a box in screen pixels.
struct TextDraw {
    std::string_view text;
    /// Font size in screen pixels (the em height).
    float pixelSize = 16.0f;
    bool bold = false;
    Color color = Color::White();
    /// The box the text is aligned in; a zero-size box aligns around a point.
    Rect box;
    TextAlign align = TextAlign::MiddleCenter;
    /// Wraps at the box width when true (and the box has a width).
    bool wrap = false;
};

/// Pixels the game paints itself (scenery traced once at a zoom): 0xAARRGGBB with straight
/// alpha, row after row from the top.
struct PaintedImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};
using Painter = std::function<PaintedImage()>;

/// The drawing seam. Frames are drawn on the main thread between BeginFrame and EndFrame;
/// every coordinate is in logical screen pixels (OutputSize), whatever the physical display.
class Renderer {
  public:
    virtual ~Renderer() = default;

    virtual RenderKind Kind() const = 0;
    /// False for the headless back end: callers may skip building the frame at all.
    virtual bool DrawsPixels() const { return true; }
    /// The logical size cameras and canvases lay out against.
    virtual PixelSize OutputSize() const = 0;

    /// Starts a frame cleared to the colour.
    virtual void BeginFrame(Color clear) = 0;
    /// Fills an axis-aligned rectangle (alpha blended).
    virtual void FillRect(const Rect& rect, Color color) = 0;
    /// Draws one quad; a missing image file draws as a magenta placeholder (logged once).
    virtual void DrawSprite(const SpriteDraw& sprite) = 0;
    /// Makes the picture a DrawSprite of the same image and size would draw, without drawing
    /// it: the load before play, so no played frame rasterises art.
    virtual void PreloadSprite(const SpriteDraw&) {}
    /// Makes an image's picture at its natural size without drawing it (the load before play).
    virtual void PreloadImage(std::string_view) {}
    /// Draws a picture the game paints itself, pixel for pixel with its top-left corner on the
    /// whole pixel (x, y). The picture is kept under `key`, and `paint` runs only when the key is
    /// not kept, so the key must stand for everything the pixels depend on (shapes, colours,
    /// zoom). Its opaque parts hide what lies under them as opaque fills do. A picture painted
    /// in a played frame counts as art rasterised in play.
    virtual void DrawPainted(uint64_t, int, int, const Painter&) {}
    /// Paints and keeps the picture now unless it is kept already (the load before play).
    virtual void PreloadPainted(uint64_t, const Painter&) {}
    /// Draws a text; empty text draws nothing.
    virtual void DrawText(const TextDraw& text) = 0;
    /// Size in screen pixels the text would take at that font size.
    virtual Vec2 MeasureText(std::string_view text, float pixelSize, bool bold) = 0;
    /// Natural size of an image file in pixels ({0, 0} when it cannot be loaded or nothing
    /// is drawn).
    virtual PixelSize TextureSize(std::string_view path) = 0;
    /// Ends the frame and shows it.
    virtual void EndFrame() = 0;

    /// Writes the last frame drawn as a PNG. Off-screen: at once. Window: at the end of the
    /// next frame, before it is shown. Returns false (with a log line) when nothing can be
    /// written, e.g. headless.
    virtual bool SaveScreenshot(const std::string& path) = 0;
    /// What a release of the art caches freed.
    struct ReleasedArt {
        int imageSizes = 0;  ///< sized copies of images
        int64_t pixels = 0;  ///< the pixels they held
        int texts = 0;       ///< rendered texts
    };
    /// Frees the pictures that are made again on use and were not drawn in the last frame
    /// (the system is short of memory); what is on screen stays.
    virtual ReleasedArt ReleaseUnusedArt() { return {}; }

    /// Reads one pixel: off-screen, of the last frame drawn; window, of the frame being drawn
    /// (before EndFrame shows it). nullopt outside the output or headless.
    virtual std::optional<Pixel> ReadPixel(int x, int y) = 0;
};
