#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

/// The images one SDL renderer has loaded, by path. PNG and SVG files load through SDL_image;
/// a file that cannot be loaded is logged once and drawn as a magenta placeholder, so a
/// missing sprite is visible but never fatal. Main thread only.
///
/// Besides its natural size, an image is kept at the sizes it is drawn at (pre-mirrored when
/// drawn mirrored), so a sprite is copied pixel for pixel instead of through a scaled blit, and
/// an SVG is rasterised sharp at the size it shows. The sizes are bounded: an image drawn at
/// more sizes than that (a size that animates) is drawn scaled from its nearest size. Every
/// texture is kept in the renderer's own pixel format, so a copy needs no conversion.
class TextureCache {
  public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool missing = false;
        /// Already mirrored in the pixels (a sized copy drawn mirrored).
        bool flipX = false;
        bool flipY = false;
    };

    /// Sizes one image is kept at, besides its natural one.
    static constexpr int kSizesPerImage = 6;
    /// Pixels all the sized copies may hold together (the least recently drawn go first).
    static constexpr int64_t kSizedPixelBudget = 12 * 1024 * 1024;

    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The image at path (loaded on first use), or the placeholder when it cannot be loaded.
    const Entry& Get(std::string_view path);
    /// The image as a whole at width x height pixels, mirrored as asked: made on first use
    /// (outside play), else the nearest size kept. The entry's size says which one it is.
    const Entry& Sized(std::string_view path, int width, int height, bool flipX, bool flipY);
    /// Makes the sized copy now unless it is kept already (the load before play).
    void Preload(std::string_view path, int width, int height, bool flipX, bool flipY);
    /// Makes the natural-size picture now unless it is kept already: art that may first show
    /// in play (a shot, an alien's next frame) then has a picture to draw from.
    void PreloadNatural(std::string_view path);
    /// The natural size without rasterising (an SVG's own width and height); {0, 0} when the
    /// file cannot be read.
    void NaturalSize(std::string_view path, int& width, int& height);
    /// A small opaque white texture, tinted to draw solid shapes that rotate.
    const Entry& White();
    /// Frees every loaded image (they reload on use).
    void Clear();
    /// Frees the sized copies the last frame did not draw (they are made again on use, or
    /// drawn scaled from the natural size meanwhile); returns how many, and adds their pixels.
    int ReleaseUnusedCopies(int64_t& pixels);
    /// Sized copies kept, over every image.
    int SizedCopies() const;
    int Count() const { return static_cast<int>(entries_.size()); }
    /// Starts a frame: sizes asked for during play are made now when play has stopped, and
    /// copies beyond the budget are freed.
    void BeginFrame();

    /// Images this cache rasterised (decoded or scaled) so far.
    int Rasterised() const { return rasterised_; }

    /// Whether frames are being played: art rasterised then is counted, since it stalls a frame.
    static void SetInPlay(bool inPlay);
    static bool InPlay();
    /// Images rasterised during played frames, by every cache of the run.
    static int RasterisedInPlay();
    static void ResetRasterisedInPlay();
    /// Counts art another cache of the renderer made now (a painted picture) as the images
    /// are counted: in play it is logged and adds to RasterisedInPlay.
    static void NoteRasterised(const std::string& what);

    /// A relative path is looked up under the data folder; an absolute one is used as it is.
    static std::string Resolve(std::string_view path);
    /// The data folder images are found under (DataRoot::Path()).
    static const std::string& DataRoot();
    static void SetDataRoot(std::string root);

  private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct Copy {
        Entry entry;
        bool flipX = false;
        bool flipY = false;
        uint64_t lastUse = 0;
    };
    struct Image {
        Entry natural;
        bool loaded = false;  // natural is made
        bool svg = false;
        int naturalWidth = -1;  // -1: not read yet
        int naturalHeight = -1;
        std::vector<Copy> copies;
    };
    struct Wanted {
        std::string path;
        int width, height;
        bool flipX, flipY;
    };

    Image& Find(std::string_view path);
    const Entry& Natural(Image& image, const std::string& path);
    /// Rasterises path at the size (0 x 0: natural) in the native format; nullptr on failure.
    SDL_Surface* Rasterise(Image& image, const std::string& path, int width, int height);
    Entry Upload(SDL_Surface* surface, const std::string& path);
    Copy* MakeCopy(Image& image, const std::string& path, int width, int height, bool flipX,
                   bool flipY);
    Entry MakeSolid(unsigned char r, unsigned char g, unsigned char b);
    void FreeOverBudget();

    SDL_Renderer* renderer_;
    uint32_t format_ = 0;
    std::unordered_map<std::string, Image, Hash, std::equal_to<>> entries_;
    std::vector<Wanted> wanted_;
    uint64_t frame_ = 0;
    int64_t sizedPixels_ = 0;
    int rasterised_ = 0;
    Entry white_;
    Entry placeholder_;
};
