/*
 * Starts SDL, SDL_ttf and SDL_image in that order and stops them in reverse, with file-wide counts
 * so that overlapping sessions share the libraries. A failed step sets error_ and returns before
 * ok_ is set, and the destructor undoes only the steps that succeeded.
 */
#include "platform/render/SdlSession.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace {
int imgUsers = 0;
int ttfUsers = 0;
int sessions = 0;
}  // namespace

SdlSession::SdlSession(uint32_t sdlFlags) : flags_(sdlFlags) {
    ++sessions;
    if (flags_ != 0) {
        if (SDL_InitSubSystem(flags_) != 0) {
            error_ = std::string("SDL: ") + SDL_GetError();
            return;
        }
        sdlStarted_ = true;
    }
    if (ttfUsers == 0 && TTF_Init() != 0) {
        error_ = std::string("SDL_ttf: ") + TTF_GetError();
        return;
    }
    ++ttfUsers;
    ttfStarted_ = true;
    // PNG is what we save and mostly load; SVG needs no IMG_Init flag.
    if (imgUsers == 0 && (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        error_ = std::string("SDL_image: ") + IMG_GetError();
        return;
    }
    ++imgUsers;
    imgStarted_ = true;
    ok_ = true;
}

SdlSession::~SdlSession() {
    if (imgStarted_ && --imgUsers == 0) IMG_Quit();
    if (ttfStarted_ && --ttfUsers == 0) TTF_Quit();
    if (sdlStarted_) SDL_QuitSubSystem(flags_);
    // Failed sessions are counted too; SDL stays up while any subsystem is still in use.
    if (--sessions == 0 && SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}
