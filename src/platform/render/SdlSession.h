#pragma once
#include <cstdint>
#include <string>

/// Keeps SDL subsystems, SDL_ttf and SDL_image initialised while it lives. Sessions nest: each
/// one starts the subsystems it asks for and stops them again; SDL_ttf and SDL_image stop
/// with the last session. Main thread only.
class SdlSession {
  public:
    /// Starts the SDL subsystems in sdlFlags (SDL_INIT_VIDEO, ...) plus fonts and images.
    explicit SdlSession(uint32_t sdlFlags);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    /// True when everything asked for started.
    bool Ok() const { return ok_; }
    /// Why it did not start (empty when Ok).
    const std::string& Error() const { return error_; }

  private:
    uint32_t flags_ = 0;
    bool sdlStarted_ = false;
    bool ttfStarted_ = false;
    bool imgStarted_ = false;
    bool ok_ = false;
    std::string error_;
};
