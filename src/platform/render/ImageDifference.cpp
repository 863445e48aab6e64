/*
 * Measures how far two picture files differ by loading both into one pixel layout and walking them
 * in step. One pass gathers the sum, the largest difference and a count of differing pixels per
 * square; a second pass turns those counts into the worst share.
 */
#include "platform/render/ImageDifference.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/engine/Log.h"

namespace {
SDL_Surface* LoadRgba(const std::string& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) {
        Log::Warning("Picture " + path + " cannot be read: " + IMG_GetError());
        return nullptr;
    }
    // RGBA32 is red, green, blue, alpha in byte order on any machine, so the comparison can index
    // channels 0 to 2 directly.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return rgba;
}
}  // namespace

std::optional<ImageDifference> ImageDifference::Compare(const std::string& a, const std::string& b,
                                                        int channelTolerance) {
    SDL_Surface* sa = LoadRgba(a);
    SDL_Surface* sb = sa ? LoadRgba(b) : nullptr;
    std::optional<ImageDifference> out;
    if (sa && sb && (sa->w != sb->w || sa->h != sb->h)) {
        Log::Warning("Pictures " + a + " and " + b + " differ in size");
    } else if (sa && sb) {
        ImageDifference d;
        d.width = sa->w;
        d.height = sa->h;
        long long sum = 0;
        // Rounded up so a partial square at the edge gets a counter: 100 pixels across make (100 +
        // 31) / 32 = 4 columns.
        const int columns = (sa->w + kBlock - 1) / kBlock, rows = (sa->h + kBlock - 1) / kBlock;
        std::vector<int> blocks(static_cast<size_t>(columns * rows), 0);
        for (int y = 0; y < sa->h; ++y) {
            const auto* ra = static_cast<const Uint8*>(sa->pixels) + y * sa->pitch;
            const auto* rb = static_cast<const Uint8*>(sb->pixels) + y * sb->pitch;
            for (int x = 0; x < sa->w; ++x) {
                int worst = 0;
                for (int c = 0; c < 3; ++c) {  // colour only: frames are opaque
                    const int diff = std::abs(ra[x * 4 + c] - rb[x * 4 + c]);
                    worst = std::max(worst, diff);
                    sum += diff;
                }
                d.largest = std::max(d.largest, worst);
                // A difference equal to the tolerance still passes; the sum and the largest value
                // ignore the tolerance.
                if (worst > channelTolerance) {
                    ++d.differing;
                    ++blocks[static_cast<size_t>((y / kBlock) * columns + x / kBlock)];
                }
            }
        }
        for (int by = 0; by < rows; ++by)
            for (int bx = 0; bx < columns; ++bx) {
                // Edge squares are divided by their real area: at width 100 the last column is 4
                // wide, so 64 differing pixels in 4 x 32 give 0.5, not 0.0625.
                const int w = std::min(kBlock, sa->w - bx * kBlock);
                const int h = std::min(kBlock, sa->h - by * kBlock);
                d.worstBlockShare = std::max(
                    d.worstBlockShare,
                    static_cast<double>(blocks[static_cast<size_t>(by * columns + bx)]) / (w * h));
            }
        d.mean = static_cast<double>(sum) / (3.0 * d.width * d.height);
        out = d;
    }
    if (sa) SDL_FreeSurface(sa);
    if (sb) SDL_FreeSurface(sb);
    return out;
}
