#pragma once
#include "platform/engine/Engine.h"

/// Feeds Input from SDL once per frame in the engine's Input stage, and installs the SDL event
/// filter that catches going to the background and termination the moment they happen. With
/// no SDL event queue running (headless) it only closes each frame, so the script layer still
/// works. One per run; main thread.
class InputSystem {
  public:
    /// Hooks the engine's Input stage and installs the filter (both undone by the destructor).
    explicit InputSystem(Engine& engine);
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    /// Takes every queued SDL event, then closes the frame's input (the hook calls this).
    void Poll();

  private:
    Engine& engine_;
    int hook_ = 0;
};
