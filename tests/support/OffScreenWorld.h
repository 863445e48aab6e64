#pragma once
#include <cstdlib>
#include <memory>
#include <ostream>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiSystem.h"

/// A live empty scene drawn by the off-screen back end on a stepped clock: what the render, UI
/// and input tests share. Frames are run with Frame(); pixels read with At().
struct OffScreenWorld {
    explicit OffScreenWorld(int width, int height, RenderKind kind = RenderKind::OffScreen) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine = std::make_unique<Engine>(std::make_unique<SteppedClock>(1.0 / 60.0));
        SceneManager::CreateEmptyScene("Test");
        renderer = RenderBackend::Create(kind, width, height);
        render = std::make_unique<RenderSystem>(*engine, *renderer);
    }
    ~OffScreenWorld() {
        render.reset();
        SceneManager::Shutdown();  // components go before the renderer they drew with
        UiSystem::Reset();
        Input::Reset();
        renderer.reset();
        engine.reset();
    }

    Camera* AddCamera(Vec2 position, float orthographicSize, Color background = Color::Black()) {
        Object* o = Object::Create("Main Camera");
        o->transform.localPosition = position;
        auto* cam = o->AddComponent<Camera>();
        cam->orthographicSize = orthographicSize;
        cam->backgroundColor = background;
        return cam;
    }

    void Frame() { engine->RunFrame(); }
    Pixel At(int x, int y) { return renderer->ReadPixel(x, y).value_or(Pixel{1, 2, 3, 4}); }
    /// Pixels in the box that differ from the colour.
    int CountOther(int x0, int y0, int x1, int y1, Pixel colour) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += At(x, y) == colour ? 0 : 1;
        return n;
    }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<RenderSystem> render;
};

constexpr Pixel kBlack{0, 0, 0, 255};
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kGreen{0, 255, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};
constexpr Pixel kMagenta{255, 0, 255, 255};
constexpr Color kRedColor{1, 0, 0, 1};
constexpr Color kGreenColor{0, 1, 0, 1};
constexpr Color kBlueColor{0, 0, 1, 1};

inline std::ostream& operator<<(std::ostream& os, const Pixel& p) {
    return os << "rgba(" << int(p.r) << "," << int(p.g) << "," << int(p.b) << "," << int(p.a)
              << ")";
}
