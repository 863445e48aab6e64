#include "platform/input/InputSystem.h"

#include <SDL.h>

#include <filesystem>

#include "platform/engine/Log.h"
#include "platform/input/Input.h"

namespace {
// Mobile systems may suspend or end the app right after these, so they are handled inside
// SDL's push instead of waiting for the next frame's poll; they are then dropped from the queue.
int SDLCALL Filter(void*, SDL_Event* event) {
    if (event->type == SDL_APP_WILLENTERBACKGROUND || event->type == SDL_APP_TERMINATING) {
        Input::HandleEvent(*event);
        return 0;
    }
    return 1;
}

// What the player does with a device; a replay drops these from the queue.
bool IsPlayerInput(uint32_t type) {
    switch (type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            return true;
        default:
            return false;
    }
}
}  // namespace

InputSystem::InputSystem(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddHook(Engine::Stage::Input, [this] { Poll(); });
    SDL_SetEventFilter(Filter, nullptr);
    if (SDL_WasInit(SDL_INIT_EVENTS) && !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
            startedControllers_ = true;
        else
            Log::Warning(std::string("Game controllers unavailable: ") + SDL_GetError());
    }
}

InputSystem::~InputSystem() {
    engine_.RemoveHook(hook_);
    SDL_EventFilter f = nullptr;
    void* data = nullptr;
    if (SDL_GetEventFilter(&f, &data) && f == Filter) SDL_SetEventFilter(nullptr, nullptr);
    if (startedControllers_) {
        Input::Reset();  // its pads' handles go with the subsystem
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

int InputSystem::LoadControllerMappings(const std::string& file) {
    std::error_code ec;
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return 0;  // no pads in this run
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return 0;
    const int added = SDL_GameControllerAddMappingsFromFile(file.c_str());
    if (added < 0)
        Log::Warning("Controller mappings in " + file + " cannot be read: " + SDL_GetError());
    else
        Log::Info("Controller mappings: " + std::to_string(added) + " from " + file);
    return added;
}

void InputSystem::Poll() {
    auto take = [this](const SDL_Event& e) {
        Input::HandleEvent(e);
        if (observer_) observer_(e);
    };
    for (const SDL_Event& e : Input::TakeInjected()) take(e);
    if (SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (!Input::Replaying() || !IsPlayerInput(e.type)) take(e);
    }
    Input::EndOfEvents();
}
