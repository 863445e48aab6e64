/*
 * Loads pictures from disk and hands out textures for them, at their own size or at the exact size
 * and mirroring they are drawn with. Get and Sized look up an image record by path; on a miss the
 * pixels go through Rasterise, for sized copies Mirrored, then Upload. While the in-play flag,
 * shared by all caches, is set, Sized makes no new copy but queues the size, and BeginFrame makes
 * the queued ones once play has stopped. BeginFrame also advances the frame number that copies are
 * stamped with, which decides what may be freed when the pixel budget is exceeded.
 */
#include "platform/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/engine/Log.h"
#include "platform/store/DataRoot.h"

namespace {
bool inPlay = false;
int rasterisedInPlay = 0;

bool EndsWithSvg(std::string_view path) {
    if (path.size() < 4) return false;
    std::string ext(path.substr(path.size() - 4));
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".svg";
}

// A plain number of pixels in an attribute of the <svg> tag; -1 for anything else (units,
// percentages), which the full load then answers.
float PixelAttribute(const std::string& tag, const char* name) {
    // The leading space stops width from matching inside stroke-width.
    std::string key = std::string(" ") + name + "=\"";
    size_t at = tag.find(key);
    if (at == std::string::npos) return -1.0f;
    const char* begin = tag.c_str() + at + key.size();
    char* end = nullptr;
    float v = std::strtof(begin, &end);
    if (end == begin || v <= 0.0f) return -1.0f;
    // The number must run up to the closing quote or to px: 64 and 64px give 64, while 100% and
    // 10mm give -1.
    if (*end == '"' || std::strncmp(end, "px\"", 3) == 0) return v;
    return -1.0f;
}

// The size the SVG loader gives the file at scale 1, read from its header instead of
// rasterising it.
bool SvgHeaderSize(const std::string& file, int& width, int& height) {
    // Reads at most the first 4096 bytes; a tag that does not open and close within them gives
    // false, and NaturalSize then loads the picture.
    std::ifstream in(file, std::ios::binary);
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    size_t open = head.find("<svg");
    size_t close = open == std::string::npos ? open : head.find('>', open);
    if (close == std::string::npos) return false;
    std::string tag = head.substr(open, close - open);
    // Attributes may sit on lines of their own, but PixelAttribute looks for a space before the
    // name.
    for (char& c : tag)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    float w = PixelAttribute(tag, "width"), h = PixelAttribute(tag, "height");
    if (w <= 0.0f || h <= 0.0f) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return width > 0 && height > 0;
}

// Takes over s: the caller goes on with the returned surface, which is s itself or a mirrored one
// that replaces it, with s freed. Pixels are moved as 32-bit units, which holds because Rasterise
// converts to format_.
SDL_Surface* Mirrored(SDL_Surface* s, bool flipX, bool flipY) {
    if (!flipX && !flipY) return s;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, s->format->format);
    if (!out) return s;
    for (int y = 0; y < s->h; ++y) {
        const auto* from =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        // In a picture 10 rows high, row 0 goes to row 9.
        int ty = flipY ? s->h - 1 - y : y;
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + ty * out->pitch);
        if (flipX)
            std::reverse_copy(from, from + s->w, to);
        else
            std::copy(from, from + s->w, to);
    }
    SDL_FreeSurface(s);
    return out;
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
    // The renderer's first texture format is the one it copies from without conversion.
    SDL_RendererInfo info;
    // Stays ARGB8888 unless the renderer's first format has alpha and 32 bits: clear pixels need
    // the alpha, and Mirrored reads each pixel as a Uint32.
    format_ = SDL_PIXELFORMAT_ARGB8888;
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.num_texture_formats > 0 &&
        SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[0]) &&
        SDL_BITSPERPIXEL(info.texture_formats[0]) == 32)
        format_ = info.texture_formats[0];
    white_ = MakeSolid(255, 255, 255);
    placeholder_ = MakeSolid(255, 0, 255);
    placeholder_.missing = true;
}

TextureCache::~TextureCache() {
    // The two solid textures live outside entries_, so Clear leaves them usable and they are freed
    // here.
    Clear();
    if (white_.texture) SDL_DestroyTexture(white_.texture);
    if (placeholder_.texture) SDL_DestroyTexture(placeholder_.texture);
}

TextureCache::Entry TextureCache::MakeSolid(unsigned char r, unsigned char g, unsigned char b) {
    Entry e;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, format_);
    if (!s) return e;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
    e.texture = SDL_CreateTextureFromSurface(renderer_, s);
    e.width = s->w;
    e.height = s->h;
    SDL_FreeSurface(s);
    if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    return e;
}

const TextureCache::Entry& TextureCache::White() {
    return white_;
}

// Adds an unloaded record when the path is new. The reference stays valid while other images are
// added, since unordered_map does not move its elements; Clear ends it.
TextureCache::Image& TextureCache::Find(std::string_view path) {
    if (auto it = entries_.find(path); it != entries_.end()) return it->second;
    Image image;
    image.svg = EndsWithSvg(path);
    return entries_.emplace(std::string(path), std::move(image)).first->second;
}

const TextureCache::Entry& TextureCache::Get(std::string_view path) {
    if (auto it = entries_.find(path); it != entries_.end() && it->second.loaded)
        return it->second.natural.missing ? placeholder_ : it->second.natural;
    std::string key(path);
    return Natural(Find(path), key);
}

const TextureCache::Entry& TextureCache::Natural(Image& image, const std::string& path) {
    if (!image.loaded) {
        // Set before the attempt, so a file that fails is not read and logged again until Clear
        // drops the record.
        image.loaded = true;
        SDL_Surface* s = Rasterise(image, path, 0, 0);
        image.natural = s ? Upload(s, path) : Entry{};
        if (!image.natural.texture) image.natural.missing = true;
        image.naturalWidth = image.natural.width;
        image.naturalHeight = image.natural.height;
    }
    return image.natural.missing ? placeholder_ : image.natural;
}

void TextureCache::NaturalSize(std::string_view path, int& width, int& height) {
    Image& image = Find(path);
    // An SVG with plain pixel sizes is measured from its header, where a width of 31.5 counts as
    // 31. Anything else is loaded in full; a failure stores 0, so it is not repeated.
    if (image.naturalWidth < 0) {
        int w = 0, h = 0;
        if (image.svg && SvgHeaderSize(Resolve(path), w, h)) {
            image.naturalWidth = w;
            image.naturalHeight = h;
        } else {
            Natural(image, std::string(path));
        }
    }
    if (image.loaded && image.natural.missing) {
        width = height = 0;
        return;
    }
    width = image.naturalWidth;
    height = image.naturalHeight;
}

SDL_Surface* TextureCache::Rasterise(Image& image, const std::string& path, int width, int height) {
    std::string file = Resolve(path);
    ++rasterised_;
    if (inPlay) {
        // A stall in a played frame: the load before play missed this picture.
        ++rasterisedInPlay;
        Log::Info("Image rasterised in play: " + path + " at " + std::to_string(width) + "x" +
                  std::to_string(height));
    }
    SDL_Surface* raw = nullptr;
    if (image.svg && width > 0) {
        // Vectors are drawn at the size they show, never scaled as a bitmap.
        if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
            raw = IMG_LoadSizedSVG_RW(rw, width, height);
            SDL_RWclose(rw);
        }
    } else {
        raw = IMG_Load(file.c_str());
    }
    if (!raw) {
        // A failed sized attempt stays quiet here: Sized falls back to Get, whose natural load
        // gives the warning if it fails too.
        if (width == 0)
            Log::Warning("Image not found or unreadable: " + file + " (" + IMG_GetError() +
                         "); drawn as a magenta placeholder");
        return nullptr;
    }
    SDL_Surface* native = SDL_ConvertSurfaceFormat(raw, format_, 0);
    SDL_FreeSurface(raw);
    if (!native || width <= 0 || (native->w == width && native->h == height)) return native;
    // A bitmap (or an SVG the loader sized otherwise) is scaled once here, smoothly.
    SDL_Surface* sized = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format_);
    if (sized && SDL_SoftStretchLinear(native, nullptr, sized, nullptr) != 0) {
        SDL_FreeSurface(sized);
        sized = nullptr;
    }
    SDL_FreeSurface(native);
    return sized;
}

// Takes over surface and frees it on success and failure alike, so the size is read first.
TextureCache::Entry TextureCache::Upload(SDL_Surface* surface, const std::string& path) {
    Entry e;
    e.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    e.width = surface->w;
    e.height = surface->h;
    SDL_FreeSurface(surface);
    if (!e.texture) {
        Log::Warning("Image " + Resolve(path) + " could not become a texture (" + SDL_GetError() +
                     "); drawn as a magenta placeholder");
        e.missing = true;
        return e;
    }
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    return e;
}

TextureCache::Copy* TextureCache::MakeCopy(Image& image, const std::string& path, int width,
                                           int height, bool flipX, bool flipY) {
    SDL_Surface* s = Rasterise(image, path, width, height);
    if (!s) return nullptr;
    Copy c;
    c.entry = Upload(Mirrored(s, flipX, flipY), path);
    // A copy without a texture is not kept, so the code that frees copies needs no null check and
    // sizedPixels_ counts real textures only.
    if (!c.entry.texture) return nullptr;
    c.entry.flipX = c.flipX = flipX;
    c.entry.flipY = c.flipY = flipY;
    c.lastUse = frame_;
    sizedPixels_ += static_cast<int64_t>(c.entry.width) * c.entry.height;
    image.copies.push_back(c);
    // The pointer, and the entry Sized returns through it, lasts only until image.copies next
    // grows or is swept.
    return &image.copies.back();
}

const TextureCache::Entry& TextureCache::Sized(std::string_view path, int width, int height,
                                               bool flipX, bool flipY) {
    Image& image = Find(path);
    if (image.loaded && image.natural.missing) return placeholder_;
    // A pixel either way is the same size: tiles snapped to whole pixels differ by one.
    Copy* nearest = nullptr;
    int nearestGap = 1 << 30;
    for (Copy& c : image.copies) {
        if (c.flipX != flipX || c.flipY != flipY) continue;
        // Asked for 64x32, a kept 65x32 has gap 1 and a kept 60x30 has gap 6. Only gap 0 is a hit
        // below; the nearest serves when no copy can be made.
        int gap = std::abs(c.entry.width - width) + std::abs(c.entry.height - height);
        if (gap < nearestGap) nearest = &c, nearestGap = gap;
    }
    if (nearest && nearestGap == 0) {
        nearest->lastUse = frame_;
        return nearest->entry;
    }
    std::string key(path);
    // Each mirroring takes a slot of its own: three sizes drawn both ways fill all 6.
    bool room = static_cast<int>(image.copies.size()) < kSizesPerImage;
    if (room && !inPlay) {
        if (Copy* made = MakeCopy(image, key, width, height, flipX, flipY)) return made->entry;
        return Get(path);
    }
    // In play, or the size animates: draw from what is kept, and make the size after play.
    if (room && std::none_of(wanted_.begin(), wanted_.end(), [&](const Wanted& w) {
            return w.path == path && w.width == width && w.height == height && w.flipX == flipX &&
                   w.flipY == flipY;
        }))
        wanted_.push_back({key, width, height, flipX, flipY});
    if (nearest) {
        nearest->lastUse = frame_;
        return nearest->entry;
    }
    // No copy has this mirroring, so the natural picture is drawn, and loaded now, even in play,
    // if it was not before.
    return Natural(image, key);
}

void TextureCache::Preload(std::string_view path, int width, int height, bool flipX, bool flipY) {
    if (width <= 0 || height <= 0) return;
    bool was = inPlay;
    // Lifted so that Sized makes the copy instead of queueing it and Rasterise does not count it
    // as a stall; the old value is put back after.
    inPlay = false;
    Sized(path, width, height, flipX, flipY);
    inPlay = was;
}

void TextureCache::PreloadNatural(std::string_view path) {
    bool was = inPlay;
    inPlay = false;
    Get(path);
    inPlay = was;
}

void TextureCache::BeginFrame() {
    ++frame_;
    if (!inPlay && !wanted_.empty()) {
        std::vector<Wanted> wanted;
        // Empties the queue before the work, so each size gets one try; one that finds its image
        // full is dropped.
        wanted.swap(wanted_);
        for (const Wanted& w : wanted) Sized(w.path, w.width, w.height, w.flipX, w.flipY);
    }
    if (sizedPixels_ > kSizedPixelBudget) FreeOverBudget();
}

void TextureCache::FreeOverBudget() {
    // Oldest first, and never what the last frame drew.
    struct Old {
        uint64_t lastUse;
        Image* image;
        size_t index;
    };
    std::vector<Old> olds;
    // With frame_ at 10, a stamp of 9 is the last frame's and stays; 8 or older may go.
    for (auto& [path, image] : entries_)
        for (size_t i = 0; i < image.copies.size(); ++i)
            if (image.copies[i].lastUse + 1 < frame_)
                olds.push_back({image.copies[i].lastUse, &image, i});
    std::sort(olds.begin(), olds.end(), [](const Old& a, const Old& b) {
        return a.lastUse != b.lastUse ? a.lastUse < b.lastUse : a.index > b.index;
    });
    for (const Old& o : olds) {
        // Above 12,582,912 pixels this frees down to 9,437,184 where it can, so the next few new
        // copies do not each start another sweep.
        if (sizedPixels_ <= kSizedPixelBudget * 3 / 4) break;
        Copy& c = o.image->copies[o.index];
        sizedPixels_ -= static_cast<int64_t>(c.entry.width) * c.entry.height;
        SDL_DestroyTexture(c.entry.texture);
        // Only marked here: erasing now would shift the indexes still waiting in olds.
        c.entry.texture = nullptr;
    }
    for (auto& [path, image] : entries_)
        std::erase_if(image.copies, [](const Copy& c) { return !c.entry.texture; });
}

// Belongs between frames, before BeginFrame raises frame_; after it, the last frame's copies would
// count as unused too. pixels is added to, not reset.
int TextureCache::ReleaseUnusedCopies(int64_t& pixels) {
    int freed = 0;
    for (auto& [path, image] : entries_)
        std::erase_if(image.copies, [&](const Copy& c) {
            if (c.lastUse >= frame_) return false;  // between frames: the last one drew it
            const int64_t n = static_cast<int64_t>(c.entry.width) * c.entry.height;
            sizedPixels_ -= n;
            pixels += n;
            SDL_DestroyTexture(c.entry.texture);
            ++freed;
            return true;
        });
    return freed;
}

int TextureCache::SizedCopies() const {
    int n = 0;
    for (const auto& [path, image] : entries_) n += static_cast<int>(image.copies.size());
    return n;
}

// Image entries handed out earlier dangle after this. Failed images are forgotten too, so their
// files are tried again on next use.
void TextureCache::Clear() {
    for (auto& [path, image] : entries_) {
        if (image.natural.texture) SDL_DestroyTexture(image.natural.texture);
        for (Copy& c : image.copies) SDL_DestroyTexture(c.entry.texture);
    }
    entries_.clear();
    wanted_.clear();
    sizedPixels_ = 0;
}

// Stopping play makes nothing by itself; the queued sizes wait for each cache's next BeginFrame.
void TextureCache::SetInPlay(bool value) {
    inPlay = value;
}

bool TextureCache::InPlay() {
    return inPlay;
}

int TextureCache::RasterisedInPlay() {
    return rasterisedInPlay;
}

void TextureCache::ResetRasterisedInPlay() {
    rasterisedInPlay = 0;
}

void TextureCache::NoteRasterised(const std::string& what) {
    if (!inPlay) return;
    ++rasterisedInPlay;
    Log::Info("Picture rasterised in play: " + what);
}

std::string TextureCache::Resolve(std::string_view path) {
    if (!path.empty() && path.front() == '/') return std::string(path);
    return DataRoot() + "/" + std::string(path);
}

const std::string& TextureCache::DataRoot() {
    return ::DataRoot::Path();
}

// Images are keyed by the path as asked, so those already loaded keep the old folder's picture
// until Clear.
void TextureCache::SetDataRoot(std::string root) {
    ::DataRoot::Set(std::move(root));
}
