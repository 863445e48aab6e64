#include "platform/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/engine/Log.h"
#include "platform/store/DataRoot.h"

namespace {
float svgScale = 1.0f;

bool EndsWithSvg(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".svg";
}

SDL_Surface* LoadSurface(const std::string& path) {
    if (!EndsWithSvg(path) || std::fabs(svgScale - 1.0f) < 1e-3f) return IMG_Load(path.c_str());
    // Rasterise vectors at the screen's density rather than scaling a small bitmap up.
    SDL_Surface* natural = IMG_Load(path.c_str());
    if (!natural) return nullptr;
    int w = static_cast<int>(std::lround(natural->w * svgScale));
    int h = static_cast<int>(std::lround(natural->h * svgScale));
    SDL_FreeSurface(natural);
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* sized = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return sized;
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
    white_ = MakeSolid(255, 255, 255);
    placeholder_ = MakeSolid(255, 0, 255);
    placeholder_.missing = true;
}

TextureCache::~TextureCache() {
    Clear();
    if (white_.texture) SDL_DestroyTexture(white_.texture);
    if (placeholder_.texture) SDL_DestroyTexture(placeholder_.texture);
}

TextureCache::Entry TextureCache::MakeSolid(unsigned char r, unsigned char g, unsigned char b) {
    Entry e;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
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

const TextureCache::Entry& TextureCache::Get(std::string_view path) {
    if (auto it = entries_.find(path); it != entries_.end())
        return it->second.missing ? placeholder_ : it->second;
    std::string key(path);
    auto [it, inserted] = entries_.emplace(key, Load(key));
    return it->second.missing ? placeholder_ : it->second;
}

TextureCache::Entry TextureCache::Load(const std::string& path) {
    Entry e;
    std::string file = Resolve(path);
    SDL_Surface* surface = LoadSurface(file);
    if (!surface) {
        Log::Warning("Image not found or unreadable: " + file + " (" + IMG_GetError() +
                     "); drawn as a magenta placeholder");
        e.missing = true;
        return e;
    }
    e.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    e.width = surface->w;
    e.height = surface->h;
    SDL_FreeSurface(surface);
    if (!e.texture) {
        Log::Warning("Image " + file + " could not become a texture (" + SDL_GetError() +
                     "); drawn as a magenta placeholder");
        e.missing = true;
        return e;
    }
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    return e;
}

void TextureCache::Clear() {
    for (auto& [path, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    entries_.clear();
}

std::string TextureCache::Resolve(std::string_view path) {
    if (!path.empty() && path.front() == '/') return std::string(path);
    return DataRoot() + "/" + std::string(path);
}

const std::string& TextureCache::DataRoot() {
    return ::DataRoot::Path();
}

void TextureCache::SetDataRoot(std::string root) {
    ::DataRoot::Set(std::move(root));
}

void TextureCache::SetSvgScale(float scale) {
    svgScale = scale > 0.0f ? scale : 1.0f;
}
