/*
 * Carries out the commands of an input script on the input layer, the UI, the frame clock and the
 * renderer. BeforeFrame hands them to Run in order until one answers false, which means either a
 * wait, so the same command is tried again at the next call, or a failure that Fail has put in
 * error_. The place in the script and the progress of a wait are kept in members between calls.
 */
#include "app/InputScriptRunner.h"

#include <filesystem>

#include "app/FrameClock.h"
#include "app/InputRecorder.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputEventText.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiSystem.h"

InputScriptRunner::InputScriptRunner(InputScript script, Renderer& renderer,
                                     std::string screenshotDir)
    : script_(std::move(script)), renderer_(renderer), screenshotDir_(std::move(screenshotDir)) {
    // Replay mode is held for the runner's whole lifetime; the destructor makes the same test, so
    // only a runner that turned it on turns it off.
    if (script_.StepsTheClock()) Input::SetReplaying(true);
}

InputScriptRunner::~InputScriptRunner() {
    if (script_.StepsTheClock()) Input::SetReplaying(false);
}

void InputScriptRunner::Record(const std::string& line) {
    if (recorder_) recorder_->Command(line);
}

namespace {
std::string ActivePath() {
    Scene* s = SceneManager::ActiveScene();
    return s ? s->Path() : "";
}
}  // namespace

bool InputScriptRunner::Inject(const InputCommand& c) {
    return InputEventText::Inject(c.text, c.args) || Fail(c, "no such event '" + c.text + "'");
}
// Returns false so that callers can end with it; a non-empty error_ also keeps later BeforeFrame
// calls from running anything.
bool InputScriptRunner::Fail(const InputCommand& c, const std::string& why) {
    error_ = "input script line " + std::to_string(c.line) + ": " + why;
    return false;
}

bool InputScriptRunner::BeforeFrame() {
    while (error_.empty() && next_ < script_.Commands().size()) {
        const InputCommand& c = script_.Commands()[next_];
        if (!Run(c)) return error_.empty();
        // Cleared only when a command finishes, so the next one sees itself as starting and sets
        // up its own count or deadline.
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
            // With 2 the calls see 2, 1, then 0, so two frames pass before the script goes on;
            // with 0 it goes on at once.
            return framesLeft_-- <= 0;
        case K::WaitSeconds:
            // The tiny allowance lets a clock that lands just short through rounding still count
            // as there.
            if (starting) until_ = Time::realtimeSinceStartup + c.number - 1e-9;
            return Time::realtimeSinceStartup >= until_;
        case K::Seed:
            return true;  // the run was seeded with it at start
        case K::Frame: {
            if (starting) {
                if (!clock_) return Fail(c, "'frame' needs the game's frame clock");
                // Until a wait-scene has been met, the recording is taken to be in the scene
                // active at its first frame command.
                if (!recordedScene_) recordedScene_ = ActivePath();
                if (*recordedScene_ != ActivePath()) {
                    // Here already: what the recording did before getting here is passed over.
                    const auto& all = script_.Commands();
                    size_t to = next_ + 1;
                    while (to < all.size() && all[to].kind != K::WaitScene) ++to;
                    // With no wait-scene left to skip to, the frame is played as usual.
                    if (to < all.size()) {
                        next_ = to - 1;  // the caller steps on to the wait-scene
                        return true;
                    }
                }
                clock_->SetStep(c.number);
                // One false answer lets a single frame run with this step; the commands after it
                // run before the following frame.
                framesLeft_ = 1;
            }
            return framesLeft_-- <= 0;
        }
        case K::Event:
            return Inject(c);
        case K::WaitScene:
        case K::WaitObject: {
            if (starting) until_ = Time::realtimeSinceStartup + kWaitTimeoutSeconds;
            bool there = false;
            if (c.kind == K::WaitScene) {
                Scene* s = SceneManager::ActiveScene();
                there = s && s->Path() == c.text;
                // Recording and replay are in the same scene again, so the frame commands that
                // follow are played, not skipped.
                if (there) recordedScene_ = c.text;
            } else {
                Object* o = SceneManager::Find(c.text);
                there = o && o->ActiveInHierarchy();
            }
            if (there) return true;
            // Tested after the arrival, so a scene or object that shows up right at the deadline
            // still counts.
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
            Record("tap " + c.text);
            return true;
        }
        case K::Axis:
            Input::SetScriptAxis(static_cast<float>(c.number));
            Record("axis " + InputRecorder::Exact(c.number));
            return true;
        case K::PressJump:
            Input::SetScriptJump(true);
            Record("press jump");
            return true;
        case K::ReleaseJump:
            Input::SetScriptJump(false);
            Record("release jump");
            return true;
        case K::Screenshot: {
            if (Time::frameCount == 0) return false;  // nothing drawn yet
            std::filesystem::path p(c.text);
            // With the directory "out", "a/b.png" goes to "out/a/b.png"; an absolute path is kept
            // as it is.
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
