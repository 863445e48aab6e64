#include "app/autoplay/AutoplayBot.h"

#include <cstdio>

#include "actors/Player.h"
#include "actors/Portal.h"
#include "level/PlayController.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/UiSystem.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;
// A press made now reaches the hero in the next frame.
constexpr float kPressDelay = kFrame;
// How much later a jump is tried before deciding that now is the moment.
constexpr float kLater = 4.0f * kFrame;
constexpr float kLookAhead = 1.2f;

bool Safe(const JumpSimulator::Outcome& o) {
    return o.landed && !o.hazard && !o.blocked;
}
}  // namespace

AutoplayBot::AutoplayBot() {
    subscriptions_.push_back(Player::PlayerDied.Subscribe([this] { Fail("died" + Where()); }));
    subscriptions_.push_back(
        Player::PlayerDiedFromSpikes.Subscribe([this] { Fail("died on spikes" + Where()); }));
    subscriptions_.push_back(Portal::LevelCompletedEvent.Subscribe([this] {
        if (result_) return;
        Result r;
        r.completed = true;
        r.seconds = Time::time - startTime_;
        result_ = r;
    }));
}

AutoplayBot::~AutoplayBot() {
    Input::SetScriptAxis(0.0f);
    Input::SetScriptJump(false);
}

std::string AutoplayBot::Where() const {
    char at[48];
    std::snprintf(at, sizeof at, " at x %.1f", lastX_);
    return at;
}

void AutoplayBot::Fail(const std::string& reason) {
    if (result_) return;
    Result r;
    r.reason = reason;
    result_ = r;
    Input::SetScriptAxis(0.0f);
    Input::SetScriptJump(false);
}

void AutoplayBot::AfterFrame() {
    if (result_) return;
    ++frames_;
    Scene* scene = SceneManager::ActiveScene();
    PlayController* level = scene ? scene->FindObjectOfType<PlayController>() : nullptr;
    if (!started_) {
        if (level && StartLevel(*level)) return;
        if (frames_ > startFrameLimit)
            Fail("the level did not start (" +
                 (startProblem_.empty() ? "no level controller" : startProblem_) + ")");
        return;
    }
    if (!level) return Fail("the level scene went away");
    Play(*level);
}

bool AutoplayBot::StartLevel(PlayController& level) {
    Object* panel = level.startLevelPanelObject.Get();
    Object* button = panel ? panel->FindChild("Card/StartButton") : nullptr;
    if (!button) {
        startProblem_ = "no start button";
        return false;
    }
    if (!reader_.Read(level)) {
        startProblem_ = "no terrain";
        return false;
    }
    if (!UiSystem::Tap(button, &startProblem_)) return false;
    started_ = true;
    startTime_ = Time::time;
    bestXTime_ = Time::time;
    return true;
}

void AutoplayBot::Play(PlayController& level) {
    Object* hero = level.player.Get();
    Player* player = level.playerComponent.Get();
    // Time stands still on the start's release frame and under any panel.
    if (!hero || !player || !hero->ActiveInHierarchy() || Time::timeScale <= 0.0f) return;
    const double now = Time::time;
    if (now - startTime_ > timeLimitSeconds) {
        char why[64];
        std::snprintf(why, sizeof why, "timed out after %.0f s", timeLimitSeconds);
        return Fail(why);
    }
    const float x = hero->transform.Position().x;
    lastX_ = x;
    if (x > bestX_ + kHeadway) {
        bestX_ = x;
        bestXTime_ = now;
    } else if (now - bestXTime_ > stuckSeconds) {
        char why[80];
        std::snprintf(why, sizeof why, "stuck for %.0f seconds at x %.1f", stuckSeconds, x);
        return Fail(why);
    }
    Input::SetScriptAxis(1.0f);
    if (jumpHeld_) {
        // Let go for a frame, so the next press is a press of its own.
        Input::SetScriptJump(false);
        jumpHeld_ = false;
        return;
    }
    auto* body = hero->GetComponent<Rigidbody2D>();
    auto* box = hero->GetComponent<BoxCollider2D>();
    if (!body || !box) return;
    reader_.RefreshPlatforms();
    JumpSimulator sim(reader_);
    sim.runSpeed = player->runSpeed;
    sim.jumpSpeed = player->jumpSpeed;
    sim.gravity = Physics2D::Gravity().y * body->GravityScale();
    sim.step = Time::fixedDeltaTime;
    JumpSimulator::State state;
    const Bounds2D bounds = box->Bounds();
    state.centre = bounds.Center();
    state.half = bounds.Extents();
    state.velocity = body->Velocity();
    state.jumpsLeft = player->AllowedJumps();
    state.grounded = player->IsGrounded();
    if (WantsJump(sim, state)) {
        Input::SetScriptJump(true);
        jumpHeld_ = true;
    }
}

bool AutoplayBot::WantsJump(const JumpSimulator& sim, const JumpSimulator::State& now) const {
    if (now.jumpsLeft <= 0) return false;
    // Running on as things are: in the air until the landing, on the ground a little ahead.
    const JumpSimulator::Outcome ahead = sim.Run(now, {}, kLookAhead, !now.grounded);
    if (!ahead.hazard && !ahead.blocked) return false;
    auto works = [&](float press) {
        if (Safe(sim.Run(now, {press}, 2.0f, true))) return true;
        if (now.jumpsLeft < 2) return false;
        for (float second = press + 0.15f; second <= press + 1.0f; second += 0.05f)
            if (Safe(sim.Run(now, {press, second}, 2.5f, true))) return true;
        return false;
    };
    // Jump at the last moment a jump still clears the danger: that reaches furthest.
    if (!works(kPressDelay)) return ahead.time < 0.15f;
    return ahead.time < 0.1f || !works(kPressDelay + kLater);
}
