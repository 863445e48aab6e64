#pragma once
#include <functional>
#include <string>

#include "platform/engine/Engine.h"

union SDL_Event;

/// Feeds Input from SDL once per frame in the engine's Input stage, and installs the SDL event
/// filter that catches going to the background and termination the moment they happen. With
/// no SDL event queue running (headless) it only closes each frame, so the script layer still
/// works. With a queue it also starts SDL's game-controller support, so pads plugged in before
/// or during the run are opened (and closed when unplugged). One per run; main thread.
class InputSystem {
  public:
    /// Hooks the engine's Input stage and installs the filter (both undone by the destructor).
    explicit InputSystem(Engine& engine);
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    /// Takes the replayed events (Input::Inject), then every queued SDL event, then closes the
    /// frame's input (the hook calls this). While a replay drives the game the player's own
    /// keys, pointers and pads are dropped, so they cannot steer it off its course.
    void Poll();

    /// Sees every event the input layer takes, in order, at the point it takes it (--record).
    void SetObserver(std::function<void(const SDL_Event&)> observer) {
        observer_ = std::move(observer);
    }
    /// Adds the controller mappings of a gamecontrollerdb.txt file to the ones SDL ships; a
    /// missing file is skipped. Returns how many were added (-1: unreadable; logged).
    static int LoadControllerMappings(const std::string& file);

  private:
    Engine& engine_;
    int hook_ = 0;
    bool startedControllers_ = false;
    std::function<void(const SDL_Event&)> observer_;
};
