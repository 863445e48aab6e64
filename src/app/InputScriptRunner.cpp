#include "app/InputScriptRunner.h"

#include <filesystem>

#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiSystem.h"

InputScriptRunner::InputScriptRunner(InputScript script, Renderer& renderer,
                                     std::string screenshotDir)
    : script_(std::move(script)), renderer_(renderer), screenshotDir_(std::move(screenshotDir)) {}

bool InputScriptRunner::Fail(const InputCommand& c, const std::string& why) {
    error_ = "input script line " + std::to_string(c.line) + ": " + why;
    return false;
}

bool InputScriptRunner::BeforeFrame() {
    while (error_.empty() && next_ < script_.Commands().size()) {
        const InputCommand& c = script_.Commands()[next_];
        if (!Run(c)) return error_.empty();
        waiting_ = false;
        ++next_;
        if (quit_) break;
    }
    return error_.empty();
}

bool InputScriptRunner::Run(const InputCommand& c) {
    using K = InputCommand::Kind;
    const bool starting = !waiting_;
    waiting_ = true;
    switch (c.kind) {
        case K::WaitFrames:
            if (starting) framesLeft_ = static_cast<long>(c.number);
            return framesLeft_-- <= 0;
        case K::WaitSeconds:
            if (starting) until_ = Time::realtimeSinceStartup + c.number - 1e-9;
            return Time::realtimeSinceStartup >= until_;
        case K::WaitScene:
        case K::WaitObject: {
            if (starting) until_ = Time::realtimeSinceStartup + kWaitTimeoutSeconds;
            bool there = false;
            if (c.kind == K::WaitScene) {
                Scene* s = SceneManager::ActiveScene();
                there = s && s->Path() == c.text;
            } else {
                Object* o = SceneManager::Find(c.text);
                there = o && o->ActiveInHierarchy();
            }
            if (there) return true;
            if (Time::realtimeSinceStartup >= until_)
                return Fail(c, "gave up waiting for " + c.text);
            return false;
        }
        case K::Tap: {
            Object* o = SceneManager::Find(c.text);
            if (!o) return Fail(c, "no object at " + c.text);
            std::string why;
            if (!UiSystem::Tap(o, &why)) return Fail(c, "cannot tap " + c.text + ": " + why);
            Log::Info("input script: tapped " + c.text);
            return true;
        }
        case K::Axis:
            Input::SetScriptAxis(static_cast<float>(c.number));
            return true;
        case K::PressJump:
            Input::SetScriptJump(true);
            return true;
        case K::ReleaseJump:
            Input::SetScriptJump(false);
            return true;
        case K::Screenshot: {
            if (Time::frameCount == 0) return false;  // nothing drawn yet
            std::filesystem::path p(c.text);
            if (p.is_relative() && !screenshotDir_.empty())
                p = std::filesystem::path(screenshotDir_) / p;
            std::error_code ec;
            if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
            if (!renderer_.SaveScreenshot(p.string()))
                return Fail(c, "could not write " + p.string());
            Log::Info("Screenshot written: " + p.string());
            return true;
        }
        case K::Quit:
            quit_ = true;
            return true;
    }
    return true;
}
