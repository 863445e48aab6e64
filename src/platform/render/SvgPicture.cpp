/*
 * Turns a vector file into a square PNG without a window or renderer: the picture is drawn to fit,
 * centred on a clear surface and saved, and the step that fails puts its reason in error.
 */
#include "platform/render/SvgPicture.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/render/SdlSession.h"

bool SvgPicture::WritePng(const std::string& svg, int size, const std::string& png,
                          std::string& error) {
    SdlSession session(0);
    if (!session.Ok()) {
        error = session.Error();
        return false;
    }
    SDL_RWops* rw = SDL_RWFromFile(svg.c_str(), "rb");
    SDL_Surface* drawn = rw ? IMG_LoadSizedSVG_RW(rw, size, size) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!drawn) {
        error = svg + ": " + IMG_GetError();
        return false;
    }
    // The loader keeps the picture's proportions; a picture that is not square is centred on a
    // clear square rather than stretched.
    SDL_Surface* square =
        SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = square != nullptr;
    if (ok) {
        SDL_FillRect(square, nullptr, SDL_MapRGBA(square->format, 0, 0, 0, 0));
        // Copies alpha as it is; blending onto the clear square would darken half-transparent edge
        // pixels.
        SDL_SetSurfaceBlendMode(drawn, SDL_BLENDMODE_NONE);
        // At size 64 a 64x32 picture lands at (0, 16), leaving 16 clear rows above and below.
        SDL_Rect at{(size - drawn->w) / 2, (size - drawn->h) / 2, drawn->w, drawn->h};
        ok = SDL_BlitSurface(drawn, nullptr, square, &at) == 0 &&
             IMG_SavePNG(square, png.c_str()) == 0;
        if (!ok) error = png + ": " + IMG_GetError();
        SDL_FreeSurface(square);
    } else {
        error = SDL_GetError();
    }
    SDL_FreeSurface(drawn);
    return ok;
}
