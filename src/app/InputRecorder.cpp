/*
 * Writes a run out as input script lines and describes where play stands in one log line. Open
 * puts a header and the seed at the top, Command and Event append input as it comes, EndOfFrame
 * closes that input off with the frame's clock step, and Finish ends the script. SceneFrames and
 * PlayStateLine stand apart from the recording but share its number formatting and its view of the
 * active scene.
 */
#include "app/InputRecorder.h"

#include <cstdio>

#include "actors/Player.h"
#include "core/GameController.h"
#include "level/PlayController.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/InputEventText.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
std::string Num(double v) {
    return InputRecorder::Exact(v);
}
}  // namespace

std::string InputRecorder::Exact(double value) {
    // 17 significant digits identify a double uniquely, so 0.1 becomes 0.10000000000000001.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", value);
    return buf;
}

bool InputRecorder::Open(const std::string& path, uint64_t seed, const std::string& options,
                         std::string& error) {
    out_.open(path, std::ios::trunc);
    if (!out_) {
        error = path + ": cannot write the recording";
        return false;
    }
    path_ = path;
    out_ << "# Orbit Raid recording; replay with --input-script " << path;
    if (!options.empty()) out_ << " " << options;
    out_ << "\nseed " << seed << "\n";
    // The scene already active is the baseline, so the first frame in it writes no wait-scene.
    if (Scene* s = SceneManager::ActiveScene()) {
        scene_ = s->Path();
        sceneObject_ = s;
    }
    return true;
}

void InputRecorder::Command(const std::string& line) {
    if (out_.is_open()) out_ << line << "\n";
}

void InputRecorder::Event(const SDL_Event& e) {
    if (!out_.is_open()) return;
    if (std::string line = InputEventText::Format(e); !line.empty()) out_ << line << "\n";
}

void InputRecorder::EndOfFrame(double clockStep) {
    if (!out_.is_open()) return;
    out_ << "frame " << Num(clockStep) << "\n";
    Scene* s = SceneManager::ActiveScene();
    const std::string path = s ? s->Path() : "";
    // The object is compared as well as the path, so reloading the same scene also writes a wait.
    if (s && (s != sceneObject_ || path != scene_)) out_ << "wait-scene " << path << "\n";
    scene_ = path;
    sceneObject_ = s;
}

void InputRecorder::Finish() {
    if (!out_.is_open()) return;
    out_ << "quit\n";
    out_.close();
}

void SceneFrames::AfterFrame() {
    Scene* s = SceneManager::ActiveScene();
    // The frame that changes scene counts as 0 and the next as 1.
    count_ = s == scene_ ? count_ + 1 : 0;
    scene_ = s;
}

std::string PlayStateLine(long framesInScene) {
    Scene* s = SceneManager::ActiveScene();
    std::string line = "Play state: scene " + (s ? s->Path() : std::string("none")) + ", frame " +
                       std::to_string(framesInScene) + " in it";
    if (s)
        if (auto* level = s->FindObjectOfType<PlayController>())
            if (Object* hero = level->player.Get()) {
                const Vec2 p = hero->transform.Position();
                line += ", hero at (" + Num(p.x) + ", " + Num(p.y) + ")";
                if (auto* player = hero->GetComponent<Player>())
                    if (Rigidbody2D* body = player->Body()) {
                        const Vec2 v = body->Velocity();
                        line += " moving (" + Num(v.x) + ", " + Num(v.y) + ")";
                    }
            }
    if (GameController* g = GameController::Instance)
        line += ", coins " + std::to_string(g->availableCoins());
    return line;
}
