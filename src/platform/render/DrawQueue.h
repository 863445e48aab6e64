#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/Vec2.h"

struct SDL_Surface;
struct SDL_Texture;

/// A frame's draws held back until the frame ends, so what a nearer opaque fill hides is never
/// drawn: far scenery under nearer scenery, sprites behind a panel, and the clear under a
/// background that covers the screen. A software renderer pays for every pixel it writes;
/// this keeps it to about one write per pixel for the flat layers. Coordinates are whole
/// target pixels.
class DrawQueue {
  public:
    struct IntRect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    /// A texture copy, as the renderer will issue it.
    struct Copy {
        SDL_Texture* texture = nullptr;
        IntRect src;
        /// Target rectangle in float pixels (whole ones for a 1:1 copy).
        float x = 0, y = 0, w = 0, h = 0;
        double angle = 0.0;
        Vec2 center;
        int flip = 0;  // SDL_RendererFlip bits
        Color color = Color::White();
        /// The source's pixels, for a back end that copies rows itself (painted pictures).
        SDL_Surface* pixels = nullptr;
        /// Pixel for pixel on whole target pixels, unturned and untinted: only the parts left
        /// showing are copied, each as a copy of its own.
        bool oneToOne = false;
        /// One to one and every source pixel opaque: hides what is under it as a fill does.
        bool opaque = false;
    };
    /// What the owner draws with when the queue is flushed.
    struct Sink {
        /// An opaque rectangle (no blending).
        std::function<void(const IntRect&, Color)> opaqueFill;
        /// A translucent rectangle (blended).
        std::function<void(const IntRect&, Color)> blendFill;
        std::function<void(const Copy&)> copy;
    };

    /// Starts a frame over a target of that size, cleared to the colour (where it shows).
    void Begin(int width, int height, Color clear);
    /// A filled rectangle, already truncated to whole pixels; opaque when alpha is 1.
    void Fill(const IntRect& rect, Color color);
    void Draw(const Copy& copy);
    /// Draws what is queued, hidden parts left out, and empties the queue.
    void Flush(const Sink& sink);
    bool Empty() const { return items_.empty(); }

    /// Pixels written by opaque fills (the clear included) in the last flush, and the pixels
    /// those fills covered before hidden parts were cut: the overdraw saved.
    int64_t OpaquePixelsDrawn() const { return opaqueDrawn_; }
    int64_t OpaquePixelsAsked() const { return opaqueAsked_; }
    /// Copies left out in the last flush because an opaque fill hid them (a copy drawn by its
    /// parts counts when none of it shows).
    int CopiesHidden() const { return copiesHidden_; }

  private:
    struct Item {
        bool isFill = false;
        IntRect rect;  // fills: the rectangle; copies: the target's bounds
        Color color;
        int copy = -1;
        bool cut = false;     // drawn as its visible parts (spans)
        bool covers = false;  // hides what is drawn before it
        /// Visible parts of an opaque fill, worked out at flush: [first, end) in spans_.
        int firstSpan = 0, endSpan = 0;
        bool hidden = false;
    };
    /// One row's covered runs [from, to), sorted and apart.
    using Runs = std::vector<std::pair<int, int>>;

    bool Covered(const IntRect& r) const;
    /// Adds the row's visible part of [x0, x1) to visible; marks it covered when cover is set.
    void Cover(int y, int x0, int x1, std::vector<IntRect>& visible, bool cover = true);

    int width_ = 0, height_ = 0;
    std::vector<Item> items_;
    std::vector<Copy> copies_;
    std::vector<IntRect> spans_;
    std::vector<Runs> rows_;
    int64_t opaqueDrawn_ = 0, opaqueAsked_ = 0;
    int copiesHidden_ = 0;
};
