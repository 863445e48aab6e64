#include "app/autoplay/AutoplayBot.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>

#include "actors/Coin.h"
#include "actors/Player.h"
#include "actors/Portal.h"
#include "actors/enemies/EnemyController.h"
#include "level/PlayController.h"
#include "level/StageCompletedPanel.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;
// A press made now reaches the hero in the next frame.
constexpr float kPressDelay = kFrame;
// How much later a jump is tried before deciding that now is the moment.
constexpr float kLater = 4.0f * kFrame;
constexpr float kLookAhead = 1.2f;
// Closer than this an enemy is backed away from, so it cannot reach the hero before it dies.
constexpr float kBackOffDistance = 5.0f;
// Further than this from the enemy being fought in a boss fight the hero walks back in (a
// dodge may have taken it to the edge of the view, where the boss's next step takes it out of
// the gun's sight).
constexpr float kFightReach = 10.0f;
// Seconds of shooting with no hit before the hero moves in on its target, and how close.
constexpr double kNoHitSeconds = 1.5;
constexpr float kCloseIn = 2.0f;
constexpr double kPerchedSeconds = 3.0;
// Units left of the portal from which the hero runs into it.
constexpr float kPortalRunUp = 3.0f;
// Seconds of running ahead a fight move must stay on firm ground for.
constexpr float kFightStep = 0.4f;
// A dead alien's body this far ahead (centre to centre) is waited out rather than run into;
// one already a little behind is still in the way.
constexpr float kDeadBodyClearance = 3.5f;
constexpr float kDeadBodyBehind = 0.5f;
// Shots that reach the hero within this many seconds are jumped (outside a boss fight).
constexpr float kShotWarning = 0.45f;
// In a boss fight (the boss this near, or lately so: its shots fly on after it died) enemy
// shots within this many units are dodged, planning this many seconds ahead;
// the hero's box is kept this far off a shot's, and further the further ahead.
constexpr float kThreatRange = 20.0f;
constexpr double kAfterBoss = 6.0;
constexpr float kDodgeHorizon = 0.7f;
constexpr float kStrikeMargin = 0.08f;
// Seconds a dodge's landing must stay on firm ground for, the stick held as in the air.
constexpr float kDodgeRunOn = 0.6f;
constexpr float kStrikeDrift = 0.15f;

float Sign(float v) {
    return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
}

EnemyController* LiveEnemy(Object* o) {
    if (!o || o->name == "Weapon" || !o->ActiveInHierarchy()) return nullptr;
    auto* enemy = o->GetComponent<EnemyController>();
    return enemy && !enemy->enemyState.isDead ? enemy : nullptr;
}

bool Safe(const JumpSimulator::Outcome& o) {
    return o.landed && !o.hazard && !o.blocked;
}
}  // namespace

AutoplayBot::AutoplayBot() {
    if (const char* trace = std::getenv("ORBIT_AUTOPLAY_TRACE")) {
        traceOn_ = true;
        if (const double every = std::atof(trace); every > 0.0) traceEvery_ = every;
    }
    subscriptions_.push_back(Coin::CoinsCollectedEvent.Subscribe([this](int coins) {
        if (!result_) coinsPickedUp_ += coins;
    }));
    subscriptions_.push_back(Player::PlayerDied.Subscribe([this] { Fail("died" + Where()); }));
    subscriptions_.push_back(
        Player::PlayerDiedFromSpikes.Subscribe([this] { Fail("died on spikes" + Where()); }));
    subscriptions_.push_back(Portal::LevelCompletedEvent.Subscribe([this] {
        if (result_ || completion_) return;
        Result r;
        r.completed = true;
        r.seconds = Time::time - startTime_;
        if (level_) {
            r.killed = level_->deadEnemiesCount;
            r.enemies = level_->totalEnemiesCount;
        }
        // The run ends once the level's panels have been gone through, as a player would.
        completion_ = r;
        Input::SetScriptAxis(0.0f);
        Input::SetScriptJump(false);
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
    for (const std::string& s : traceNear_) Log::Info("trace:   was near " + s);
    Result r;
    r.reason = reason;
    if (level_) {
        r.killed = level_->deadEnemiesCount;
        r.enemies = level_->totalEnemiesCount;
    }
    result_ = r;
    Input::SetScriptAxis(0.0f);
    Input::SetScriptJump(false);
}

void AutoplayBot::AfterFrame() {
    if (result_) return;
    ++frames_;
    Scene* scene = SceneManager::ActiveScene();
    PlayController* level = scene ? scene->FindObjectOfType<PlayController>() : nullptr;
    level_ = level;
    if (!started_) {
        if (level && StartLevel(*level)) return;
        if (frames_ > startFrameLimit)
            Fail("the level did not start (" +
                 (startProblem_.empty() ? "no level controller" : startProblem_) + ")");
        return;
    }
    if (!level) return Fail("the level scene went away");
    if (completion_) return FinishThroughPanels(*level);
    Play(level->player.Get(), level->playerComponent.Get(), level->deadEnemiesCount);
}

void AutoplayBot::FinishThroughPanels(PlayController& level) {
    if (++panelFrames_ > panelFrameLimit)
        return Fail("the completion panels did not lead on (" + panelStep_ + ")");
    // A guided step waiting in the hub shows its hint instead of the rewards.
    if (level.tutorialHintPanel) {
        Log::Info("autoplay: the level ends at a tutorial hint");
        result_ = completion_;
        result_->coins = coinsPickedUp_;
        return;
    }
    if (Object* rewards = level.stageRewardsPanel.Get(); rewards && !collected_) {
        Object* button =
            rewards->FindChild(doubleRewards ? "Card/Collect2XButton" : "Card/CollectButton");
        panelStep_ = "the rewards panel";
        if (button && UiSystem::Tap(button, &panelStep_)) {
            collected_ = true;
            Log::Info(std::string("autoplay: rewards ") +
                      (doubleRewards ? "doubled by an advertisement" : "collected"));
        }
        return;
    }
    if (!collected_) {
        panelStep_ = "no rewards panel";
        return;
    }
    Object* completedPanel = level.stageCompletedPanelObject.Get();
    auto* completed =
        completedPanel ? completedPanel->GetComponent<StageCompletedPanel>() : nullptr;
    panelStep_ = doubleRewards && !completed ? "the advertisement" : "the stage-completed panel";
    if (!completed || !completed->StarsShown() || level.stageRewardsPanel) return;
    Log::Info("autoplay: stage completed panel shown");
    result_ = completion_;
    result_->coins = coinsPickedUp_;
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
    bossLevel_ = level.levelParameters.isBossLevel;
    startTime_ = Time::time;
    progressTime_ = Time::time;
    return true;
}

void AutoplayBot::Play(Object* hero, Player* player, int killed) {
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
    Trace(*hero, *player);
    float wanted = ChooseAxis(x);
    // A dead alien's body still hurts on contact until it is gone: wait for it to go.
    if (!fighting_ && wanted != 0.0f && DyingAlienAhead(hero->transform.Position(), wanted))
        wanted = 0.0f;
    if (MadeHeadway(x, killed)) {
        progressTime_ = now;
    } else if (now - progressTime_ > stuckSeconds) {
        char why[80];
        std::snprintf(why, sizeof why, "stuck for %.0f seconds at x %.1f", stuckSeconds, x);
        return Fail(why);
    }
    auto* body = hero->GetComponent<Rigidbody2D>();
    auto* box = hero->GetComponent<BoxCollider2D>();
    if (!body || !box) {
        Input::SetScriptAxis(wanted);
        return;
    }
    reader_.RefreshPlatforms();
    JumpSimulator sim(reader_);
    sim.jumpSpeed = player->jumpSpeed;
    sim.gravity = Physics2D::Gravity().y * body->GravityScale();
    sim.step = Time::fixedDeltaTime;
    sim.iceAcceleration = Player::kIceAcceleration;
    JumpSimulator::State state;
    const Bounds2D bounds = box->Bounds();
    state.centre = bounds.Center();
    state.half = bounds.Extents();
    state.velocity = body->Velocity();
    state.jumpsLeft = jumpHeld_ ? 0 : player->AllowedJumps();
    state.grounded = player->IsGrounded();
    auto withAxis = [&](float a) -> const JumpSimulator& {
        sim.runSpeed = player->runSpeed * a;
        return sim;
    };
    float axis = wanted;
    // Resting on something the ground check misses (a platform's edge) is no fall.
    const bool falling = !state.grounded && std::fabs(state.velocity.y) > 0.1f;
    if (fighting_ && wanted != 0.0f && !falling) {
        // Moves in a fight are small steps on firm ground (a wall is jumped as usual), the
        // other way if this one is not; long without a hit the hero goes the way it goes
        // anywhere, trusting the jumps below.
        auto firm = [&](float a) {
            const JumpSimulator::Outcome o = withAxis(a).Run(state, {}, kFightStep, false);
            return !o.hazard && !o.falling;
        };
        if (now - hitTime_ <= kPerchedSeconds)
            axis = firm(wanted) ? wanted : firm(-wanted) ? -wanted : 0.0f;
    }
    if (falling) {
        // A jump was planned with the stick where it was: stopping or turning in the air drops
        // the hero short of the far side. Only a jump straight up may pick a way out, if it
        // would come down on spikes or into a pit.
        axis = axis_;
        if (axis_ == 0.0f && !Survivable(withAxis(0.0f), state))
            for (float a : {wanted, 1.0f, -1.0f})
                if (a != 0.0f && Survivable(withAxis(a), state)) {
                    axis = a;
                    break;
                }
    }
    // Off the ground with both jumps spent, perched on an edge the ground check misses, or let
    // go by a hit in mid-air, no jump planned below will save a bad stick: if running on would
    // come down on spikes or into a pit and letting go would not, the hero lets go. At rest on
    // an edge it steps back off instead, since no jump comes back while it stays there.
    const bool noJumpLeft = player->AllowedJumps() <= 0;
    if (axis != 0.0f && !state.grounded && (noJumpLeft || !falling) &&
        !Survivable(withAxis(axis), state) && Survivable(withAxis(0.0f), state))
        axis = !falling && Survivable(withAxis(-axis), state) ? -axis : 0.0f;
    bool jump = !jumpHeld_ && WantsJump(withAxis(axis), state);
    const bool bossFight = InBossFight(state.centre.x);
    if (!bossFight) {
        // Elsewhere a shot about to reach the hero is simply jumped.
        jump = jump || (!jumpHeld_ && state.grounded && state.jumpsLeft > 0 &&
                        ShotIncoming(bounds) && Safe(sim.Run(state, {kPressDelay}, 2.0f, true)));
    } else if (GatherThreats(state.centre); !threats_.empty() && !player->isHit) {
        // (Thrown by a hit, the hero does not answer the stick: nothing to plan until it lands.)
        // Planned with every jump the hero has, the first press at least a frame after a
        // release.
        JumpSimulator::State planned = state;
        planned.jumpsLeft = player->AllowedJumps();
        const Dodge d = DodgeThreats(sim, player->runSpeed, planned, axis, jump,
                                     jumpHeld_ ? kPressDelay + kFrame : kPressDelay);
        if (traceOn_ && (d.axis != axis || d.jumpNow != jump)) {
            char line[128];
            std::snprintf(line, sizeof line,
                          "trace: t %.2f dodge at (%.2f, %.2f): axis %.0f -> %.0f, jump %d -> %d",
                          now - startTime_, state.centre.x, state.centre.y, axis, d.axis,
                          jump ? 1 : 0, d.jumpNow ? 1 : 0);
            Log::Info(line);
            for (const Threat& t : threats_) {
                std::snprintf(line, sizeof line,
                              "trace:   threat at (%.2f, %.2f) v (%.1f, %.1f) half (%.2f, %.2f)",
                              t.centre.x, t.centre.y, t.velocity.x, t.velocity.y, t.half.x,
                              t.half.y);
                Log::Info(line);
            }
        }
        axis = d.axis;
        jump = d.jumpNow && !jumpHeld_;
    }
    axis_ = axis;
    Input::SetScriptAxis(axis);
    if (jumpHeld_) {
        // Let go for a frame, so the next press is a press of its own.
        Input::SetScriptJump(false);
        jumpHeld_ = false;
        return;
    }
    if (jump) {
        Input::SetScriptJump(true);
        jumpHeld_ = true;
    }
}

void AutoplayBot::Trace(Object& hero, Player& player) {
    if (!traceOn_) return;
    const Vec2 h = hero.transform.Position();
    char line[256];
    if (traceHealth_ >= 0 && player.health < traceHealth_) {
        std::snprintf(line, sizeof line, "trace: t %.2f hit %d -> %d hero (%.2f, %.2f) axis %.0f",
                      Time::time - startTime_, traceHealth_, player.health, h.x, h.y, axis_);
        Log::Info(line);
        for (const std::string& s : traceNear_) Log::Info("trace:   was near " + s);
    }
    traceHealth_ = player.health;
    traceNear_.clear();
    for (Object* o : SceneManager::FindObjectsWithTag("EnemyProjectile")) {
        if (!o->ActiveInHierarchy()) continue;
        const Vec2 p = o->transform.Position();
        if ((p - h).Length() > 3.0f) continue;
        auto* body = o->GetComponent<Rigidbody2D>();
        const Vec2 v = body ? body->Velocity() : Vec2{};
        std::snprintf(line, sizeof line, "%s at (%.2f, %.2f) v (%.1f, %.1f)", o->name.c_str(), p.x,
                      p.y, v.x, v.y);
        traceNear_.push_back(line);
    }
    for (Object* o : SceneManager::FindObjectsWithTag("Enemy")) {
        if (!o || o->name == "Weapon" || !o->ActiveInHierarchy()) continue;
        const Vec2 p = o->transform.Position();
        if ((p - h).Length() > 4.0f) continue;
        auto* e = o->GetComponent<EnemyController>();
        std::snprintf(line, sizeof line, "enemy %s at (%.2f, %.2f)%s", o->name.c_str(), p.x, p.y,
                      e && e->enemyState.isDead ? " dead" : "");
        traceNear_.push_back(line);
    }
    if (Time::time - traceTime_ >= traceEvery_) {
        traceTime_ = Time::time;
        std::string enemies;
        for (Object* o : SceneManager::FindObjectsWithTag("Enemy"))
            if (EnemyController* e = LiveEnemy(o)) {
                std::snprintf(line, sizeof line, " %s(%.1f,%.1f hp %d)", o->name.c_str(),
                              o->transform.Position().x, o->transform.Position().y,
                              e->enemyState.health);
                if (std::fabs(o->transform.Position().x - h.x) < 30.0f) enemies += line;
            }
        Camera* cam = Camera::Main();
        std::snprintf(line, sizeof line,
                      "trace: t %.2f hero (%.2f, %.2f) hp %d axis %.0f fight %d cam %.1f+-%.1f",
                      Time::time - startTime_, h.x, h.y, player.health, axis_, fighting_ ? 1 : 0,
                      cam ? cam->Position().x : 0.0f, cam ? cam->ViewWidth() * 0.5f : 0.0f);
        Log::Info(line + enemies);
    }
}

bool AutoplayBot::Survivable(const JumpSimulator& sim, const JumpSimulator::State& now) {
    if (Safe(sim.Run(now, {}, 3.0f, true))) return true;
    if (now.jumpsLeft <= 0) return false;
    for (float press = kPressDelay; press <= 0.5f; press += 0.1f)
        if (Safe(sim.Run(now, {press}, 3.0f, true))) return true;
    if (now.jumpsLeft < 2) return false;
    for (float second = kPressDelay + 0.15f; second <= 1.0f; second += 0.1f)
        if (Safe(sim.Run(now, {kPressDelay, second}, 3.0f, true))) return true;
    return false;
}

bool AutoplayBot::WantsJump(const JumpSimulator& sim, const JumpSimulator::State& now) const {
    if (now.jumpsLeft <= 0) return false;
    // Running on as things are: in the air until the landing, on the ground a little ahead.
    const JumpSimulator::Outcome ahead = sim.Run(now, {}, kLookAhead, !now.grounded);
    // Walking off into a drop with no ground in sight is a danger too.
    if (!ahead.hazard && !ahead.blocked && !(now.grounded && ahead.falling)) return false;
    auto works = [&](float press) {
        if (Safe(sim.Run(now, {press}, 2.0f, true))) return true;
        if (now.jumpsLeft < 2) return false;
        for (float second = press + 0.15f; second <= press + 1.0f; second += 0.05f)
            if (Safe(sim.Run(now, {press, second}, 2.5f, true))) return true;
        return false;
    };
    // Jump at the last moment a jump still clears the danger: that reaches furthest. With no
    // jump that clears it, a last-moment leap is the only hope against spikes or a drop, but
    // a wall is no danger: better stopped at it than sent over it onto what lies beyond.
    if (!works(kPressDelay)) return !(ahead.blocked && !ahead.hazard) && ahead.time < 0.15f;
    return ahead.time < 0.1f || !works(kPressDelay + kLater);
}

float AutoplayBot::ChooseAxis(float heroX) {
    Camera* cam = Camera::Main();
    const float camX = cam ? cam->Position().x : heroX;
    const float halfView = cam ? cam->ViewWidth() * 0.5f : 0.0f;
    EnemyController* inView = nullptr;
    EnemyController* nearest = nullptr;
    float bestView = 1e9f, bestNear = 1e9f;
    for (Object* o : SceneManager::FindObjectsWithTag("Enemy")) {
        EnemyController* e = LiveEnemy(o);
        if (!e) continue;
        const float ex = o->transform.Position().x;
        // The same test the hero's aim uses, so "in view" means "the gun is on it".
        const float fromCam = std::fabs(ex - camX);
        if (fromCam * 0.95f <= halfView && fromCam < bestView) {
            bestView = fromCam;
            inView = e;
        }
        if (std::fabs(ex - heroX) < bestNear) {
            bestNear = std::fabs(ex - heroX);
            nearest = e;
        }
    }
    fighting_ = inView != nullptr;
    if (inView) {
        if (foe_ != inView) {
            foe_ = inView;
            foeHealth_ = inView->enemyState.health;
            hitTime_ = Time::time;
        }
        const float dx = inView->GetObject().transform.Position().x - heroX;
        const float toward = dx < 0.0f ? -1.0f : 1.0f;
        // Bullets that never land (a ledge or platform in the way, the target out of the
        // arm's reach): try another angle, closer in and then further off, turn about; long
        // without a hit, go right for it.
        if (Time::time - hitTime_ > kPerchedSeconds && std::fabs(dx) > kCloseIn) return toward;
        const double missing = Time::time - hitTime_ - kNoHitSeconds;
        if (missing > 0.0) {
            const bool closer = static_cast<int>(missing / kNoHitSeconds) % 2 == 0;
            return closer && std::fabs(dx) > kCloseIn ? toward : -toward;
        }
        if (bossFight_ && std::fabs(dx) > kFightReach) return toward;
        return std::fabs(dx) >= kBackOffDistance ? 0.0f : -toward;
    }
    foe_ = nullptr;
    // The view is clear: fetch the nearest enemy still alive, then make for the portal. The
    // portal only notices the hero coming in, so it is entered from a run-up on its left
    // (the hero may be standing in it, or be past it, when the last enemy dies).
    const void* goal = nearest;
    float direction = 1.0f;
    if (nearest) {
        direction = Sign(nearest->GetObject().transform.Position().x - heroX);
    } else {
        if (heroX <= reader_.PortalX() - kPortalRunUp) runningIn_ = true;
        // Overshot it (jumped clean over): another run-up.
        if (heroX > reader_.PortalX() + kPortalRunUp) runningIn_ = false;
        direction = runningIn_ ? 1.0f : -1.0f;
    }
    if (direction == 0.0f) direction = goalDirection_;
    if (goal != goal_) portalDistance_ = 1e9f;
    if (goal != goal_ || direction != goalDirection_) {
        goal_ = goal;
        goalDirection_ = direction;
        // A new goal is no headway by itself, or dithering between two would never get stuck.
        bestAlong_ = heroX * direction;
    }
    return goalDirection_;
}

bool AutoplayBot::MadeHeadway(float heroX, int killed) {
    bool moved = false;
    if (killed != lastKilled_) {
        lastKilled_ = killed;
        moved = true;
    }
    // Any alien hurt is headway, not only the one fought: the gun aims for itself, and in a
    // crowd (a boss with its guard) it may hit the other for a long while.
    int health = 0;
    for (Object* o : SceneManager::FindObjectsWithTag("Enemy"))
        if (EnemyController* e = LiveEnemy(o)) health += e->enemyState.health;
    if (health < aliensHealth_) moved = true;
    aliensHealth_ = health;
    if (fighting_) {
        auto* foe = static_cast<const EnemyController*>(foe_);
        if (foe && foe->enemyState.health < foeHealth_) {
            foeHealth_ = foe->enemyState.health;
            hitTime_ = Time::time;
            moved = true;
        }
        return moved;
    }
    if (!goal_) {
        // Towards the portal headway is getting nearer than ever, so pacing about under one
        // out of reach gets stuck too.
        const float d = std::fabs(reader_.PortalX() - heroX);
        if (d < portalDistance_ - kHeadway) {
            portalDistance_ = d;
            moved = true;
        }
        return moved;
    }
    const float along = heroX * goalDirection_;
    if (along > bestAlong_ + kHeadway) {
        moved = true;
        bestAlong_ = along;
    }
    return moved;
}

bool AutoplayBot::DyingAlienAhead(Vec2 hero, float direction) {
    for (Object* o : SceneManager::FindObjectsWithTag("Enemy")) {
        if (!o || o->name == "Weapon" || !o->ActiveInHierarchy()) continue;
        auto* enemy = o->GetComponent<EnemyController>();
        if (!enemy || !enemy->enemyState.isDead) continue;
        const Vec2 d = o->transform.Position() - hero;
        if (d.x * direction > -kDeadBodyBehind && d.x * direction < kDeadBodyClearance &&
            std::fabs(d.y) < kDeadBodyClearance)
            return true;
    }
    return false;
}

bool AutoplayBot::ShotIncoming(const Bounds2D& hero) const {
    for (Object* o : SceneManager::FindObjectsWithTag("EnemyProjectile")) {
        if (!o->ActiveInHierarchy()) continue;
        auto* body = o->GetComponent<Rigidbody2D>();
        if (!body) continue;
        const Vec2 p = o->transform.Position();
        const Vec2 v = body->Velocity();
        // Where the shot will be, every twentieth of a second, against a slightly grown hero box.
        for (float t = 0.0f; t <= kShotWarning; t += 0.05f) {
            const Vec2 at = p + v * t;
            if (at.x > hero.min.x - 0.3f && at.x < hero.max.x + 0.3f && at.y > hero.min.y - 0.2f &&
                at.y < hero.max.y + 0.2f)
                return true;
        }
    }
    return false;
}

bool AutoplayBot::InBossFight(float heroX) {
    if (!bossLevel_) return false;
    bool near = false;
    const Object* strongest = nullptr;
    int most = 0;
    for (Object* o : SceneManager::FindObjectsWithTag("Enemy")) {
        EnemyController* e = LiveEnemy(o);
        if (!e) continue;
        // The boss is the alien with the most health when first looked for.
        if (!boss_ && e->enemyState.health > most) {
            most = e->enemyState.health;
            strongest = o;
        }
        if (o == boss_ && std::fabs(o->transform.Position().x - heroX) < kThreatRange) near = true;
    }
    if (!boss_) boss_ = strongest;
    if (near) bossNearTime_ = Time::time;
    bossFight_ = bossNearTime_ >= 0.0 && Time::time - bossNearTime_ < kAfterBoss;
    return bossFight_;
}

void AutoplayBot::GatherThreats(Vec2 hero) {
    threats_.clear();
    for (Object* o : SceneManager::FindObjectsWithTag("EnemyProjectile")) {
        if (!o->ActiveInHierarchy() || o->IsDestroyed()) continue;
        auto* body = o->GetComponent<Rigidbody2D>();
        auto* shape = o->GetComponent<Collider2D>();
        if (!body || !shape) continue;
        const Bounds2D b = shape->Bounds();
        if ((b.Center() - hero).Length() > kThreatRange) continue;
        threats_.push_back({b.Center(), body->Velocity(), b.Extents()});
    }
    // A live alien hurts on touch; it goes on the way it went since the last frame. (A dead
    // one's body is waited out, not dodged: see DyingAlienAhead.)
    std::map<const Object*, Vec2> seen;
    for (Object* o : SceneManager::FindObjectsWithTag("Enemy")) {
        if (!LiveEnemy(o) || o->IsDestroyed()) continue;
        auto* shape = o->GetComponent<Collider2D>();
        if (!shape) continue;
        const Bounds2D b = shape->Bounds();
        seen[o] = b.Center();
        if ((b.Center() - hero).Length() > kThreatRange) continue;
        Vec2 velocity{};
        if (auto it = alienCentres_.find(o); it != alienCentres_.end() && Time::deltaTime > 0.0f)
            velocity = (b.Center() - it->second) / Time::deltaTime;
        threats_.push_back({b.Center(), velocity, b.Extents()});
    }
    alienCentres_ = std::move(seen);
}

bool AutoplayBot::Struck(float t, const Bounds2D& hero) const {
    // Shots fly straight at a steady speed; the hero's own path is the less certain, the
    // further ahead it is.
    const float margin = kStrikeMargin + kStrikeDrift * t;
    const Vec2 c = hero.Center();
    const Vec2 half = hero.Extents();
    for (const Threat& s : threats_) {
        const Vec2 at = s.centre + s.velocity * t;
        if (std::fabs(at.x - c.x) < half.x + s.half.x + margin &&
            std::fabs(at.y - c.y) < half.y + s.half.y + margin)
            return true;
    }
    return false;
}

AutoplayBot::Dodge AutoplayBot::DodgeThreats(JumpSimulator sim, float runSpeed,
                                             const JumpSimulator::State& now, float axis, bool jump,
                                             float firstPress) const {
    JumpSimulator terrain = sim;
    sim.strikes = [this](float t, const Bounds2D& box) { return Struck(t, box); };
    constexpr float kNever = 1e9f;
    auto struckAt = [&](float a, const std::vector<float>& presses) {
        sim.runSpeed = runSpeed * a;
        const JumpSimulator::Outcome o = sim.Run(now, presses, kDodgeHorizon, false);
        return o.struck ? o.time : kNever;
    };
    const std::vector<float> intended =
        jump ? std::vector<float>{firstPress} : std::vector<float>{};
    if (struckAt(axis, intended) >= kNever) return {axis, jump};
    // Only ways that end on firm ground count: a dodge into lava is no dodge.
    auto firm = [&](float a, const std::vector<float>& presses) {
        terrain.runSpeed = runSpeed * a;
        if (presses.empty() && now.grounded) {
            const JumpSimulator::Outcome o = terrain.Run(now, {}, kDodgeHorizon, false);
            return !o.hazard && !o.falling && !o.blocked;
        }
        // Running on a while after the landing, as a hero sliding on ice does.
        return Safe(terrain.Run(now, presses, 3.0f, true, kDodgeRunOn));
    };
    // In order of preference: the way the hero was going, standing, either way; within each,
    // no jump, a jump held back (it stays to be had when the next shot comes), one now, two.
    std::vector<float> axes{axis};
    for (float a : {0.0f, -1.0f, 1.0f})
        if (a != axis) axes.push_back(a);
    std::vector<std::vector<float>> plans{{}};
    if (now.jumpsLeft > 0) {
        for (float later : {0.35f, 0.2f, 0.1f, 0.0f}) plans.push_back({firstPress + later});
        if (now.jumpsLeft > 1)
            for (float second : {0.15f, 0.25f, 0.4f})
                plans.push_back({firstPress, firstPress + second});
    }
    Dodge best{axis, jump};
    float latest = -1.0f;
    for (float a : axes)
        for (const std::vector<float>& presses : plans) {
            const float at = struckAt(a, presses);
            // A jump held back may never come (the next frame plans afresh, and the shot may
            // be gone by then): that way must be firm without it too.
            const bool pressNow = !presses.empty() && presses.front() <= firstPress;
            if (at <= latest || !firm(a, presses) ||
                (!presses.empty() && !pressNow && !firm(a, {})))
                continue;
            latest = at;
            best = {a, pressNow};
            if (at >= kNever) return best;
        }
    return best;
}
