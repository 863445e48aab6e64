#include "platform/input/InputSystem.h"

#include <SDL.h>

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
}  // namespace

InputSystem::InputSystem(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddHook(Engine::Stage::Input, [this] { Poll(); });
    SDL_SetEventFilter(Filter, nullptr);
}

InputSystem::~InputSystem() {
    engine_.RemoveHook(hook_);
    SDL_EventFilter f = nullptr;
    void* data = nullptr;
    if (SDL_GetEventFilter(&f, &data) && f == Filter) SDL_SetEventFilter(nullptr, nullptr);
}

void InputSystem::Poll() {
    if (SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) Input::HandleEvent(e);
    }
    Input::EndOfEvents();
}
