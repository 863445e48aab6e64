/*
 * Handles the hero's setup, running, jumping and death on spikes. Awake caches the body and
 * collider, Start finds the other parts, and Update then runs Move and refills the jump count on
 * the ground. Jump comes from outside Update and spends that count. Two flags link this code to
 * combat and aiming: isHit stops running and jumping during knock-back, and fireAtEnemies leaves
 * the facing to the aim code.
 */
#include "actors/Player.h"

#include <algorithm>
#include <cmath>

#include "actors/IFirearm.h"
#include "actors/ParticleEffectsLibrary.h"
#include "actors/TweenAnimator.h"
#include "actors/audio/AudioSource.h"
#include "core/GameController.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/kit/Character.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/TilemapCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"

namespace {
constexpr float kDeadZone = 0.2f;
constexpr float kMaxJumpSpeed = 33.0f;
// How long the ground check is kept from refilling the jumps after a take-off.
constexpr float kJumpGuardSeconds = 0.2f;
// Reach of the floor ray below the collider's bottom edge, so small gaps still count as standing.
constexpr float kGroundProbe = 0.3f;
constexpr float kPhoneScale = 1.4f;
}  // namespace

void Player::Awake() {
    _rigidbody = GetObject().GetComponent<Rigidbody2D>();
    _collider = GetObject().GetComponent<BoxCollider2D>();
}

void Player::Start() {
    // Authored parts first: every later step reads them.
    if (!character) character = GetObject().GetComponentInChildren<Character>(true);
    if (!firearm) firearm = GetObject().GetComponentInChildren<IFirearm>(true);
    Scene* scene = GetObject().GetScene();
    if (scene) _joystick = scene->FindObjectOfType<Joystick>();

    // The health bar is "HealthBar"; its slider is "Slider_Green" under the bar's first child.
    if (Object* bar = GetObject().FindChild("HealthBar")) {
        _healthBar = bar;
        if (Object* first = bar->transform.GetChild(0))
            if (Object* green = first->FindChild("Slider_Green"))
                _healthBarSlider = green->GetComponent<Slider>();
    }
    if (Slider* s = _healthBarSlider.Get()) s->SetValue(1.0f);

    _floorLayerMask = Layers::GetMask({"Floor"});
    if (Object* anim = GetObject().FindChild("Animation"))
        _animator = anim->GetComponent<TweenAnimator>();
    if (scene) _particleEffectsLibrary = scene->FindObjectOfType<ParticleEffectsLibrary>();

    // Full health, standing ready, with the gun aimed before the first frame.
    totalHealth = health;
    SetCharacterState(CharacterState::Ready);
    // Needs the firearm found above, since it passes the trigger flags on to it.
    ConfigureFireAtEnemy();

    // The view width that the target search compares distances with.
    if (Camera* cam = Camera::Main()) {
        _mainCamera = cam;
        // Twice the half-height times the aspect: size 5 and aspect 1.6 give 16. FindClosestEnemy
        // compares with half of this.
        _cameraWidth = 2.0f * cam->orthographicSize * cam->Aspect();
    }

    UpdateEnemiesArray();

    // Phones draw the hero larger; the health bar is counter-scaled in its own code.
    if (IsPhone()) playerScale = kPhoneScale;
    GetTransform().localScale = {playerScale, playerScale};

    UpdateSoundSettings();
    playerReady = true;
}

void Player::Update() {
    // Move would overwrite the knock-back velocity, so nothing here runs while isHit is set.
    if (isHit || GamePaused()) return;
    Move();
    // The count is lowered only by Jump, so a hero that walks off an edge still has both jumps in
    // the air.
    if (IsGrounded() && !_hasJustJumped) _allowedJumpsCounter = 2;
}

void Player::Move() {
    if (!_rigidbody) return;
    float h = 0.0f;
    if (Joystick* j = _joystick.Get())
        h = j->Horizontal();
    else
        h = Input::Horizontal();  // a scene without on-screen controls still plays by keys
    // No proportional speed: past the dead zone the hero runs at full speed.
    float speed = h >= kDeadZone ? runSpeed : (h <= -kDeadZone ? -runSpeed : 0.0f);
    Vec2 v = _rigidbody->Velocity();
    float vx = speed;
    // On ice the velocity moves towards the wanted speed by a limited step: 18 per second over a
    // 0.02 s frame is 0.36, so reaching 12 from rest takes about 0.67 s. Off ice it changes at
    // once.
    if (OnIce()) {
        const float most = kIceAcceleration * Time::deltaTime;
        vx = v.x + std::clamp(speed - v.x, -most, most);
    }
    _rigidbody->SetVelocity({vx, v.y});
    // While firing, FireAtEnemy turns the hero to its target; turning by the run direction as well
    // would fight it.
    if (speed != 0.0f && !fireAtEnemies) Turn(speed);
    // Vertical speed alone selects the jump pose, so falling shows it too.
    if (std::fabs(v.y) > 0.1f)
        SetCharacterState(CharacterState::Jump);
    else if (std::fabs(speed) > 0.1f)
        SetCharacterState(CharacterState::Run);
    else
        SetCharacterState(CharacterState::Idle);
}

bool Player::IsGrounded() const {
    if (!_collider) return false;
    Bounds2D b = _collider->Bounds();
    // The ray starts at the collider's centre, so half the height is spent before it leaves the
    // box.
    float length = b.Extents().y + kGroundProbe;
    return static_cast<bool>(
        Physics2D::Raycast(b.Center(), {0.0f, -1.0f}, length, _floorLayerMask));
}

bool Player::OnIce() const {
    if (!_collider) return false;
    Bounds2D b = _collider->Bounds();
    RaycastHit2D hit = Physics2D::Raycast(b.Center(), {0.0f, -1.0f}, b.Extents().y + kGroundProbe,
                                          _floorLayerMask);
    // In the air there is no hit, so the hero steers at full response.
    if (!hit) return false;
    auto* tiles = hit.collider->GetObject().GetComponent<TilemapCollider2D>();
    if (!tiles || !tiles->Map()) return false;
    const TileMap& map = *tiles->Map();
    // The cell just under the point the feet rest on.
    const Vec2 local = hit.point - tiles->GridOrigin() - Vec2{0.0f, 0.05f};
    // Rounds down, not towards zero: a local x of -0.3 with cells 1 wide belongs to cell -1, where
    // a plain cast would give 0.
    return map.SolidTileFlag(static_cast<int>(std::floor(local.x / map.CellSize().x)),
                             static_cast<int>(std::floor(local.y / map.CellSize().y)), "slippery");
}

void Player::Jump() {
    // isHit is tested here as well because presses arrive outside Update.
    if (isHit || _allowedJumpsCounter <= 0 || !_rigidbody) return;
    --_allowedJumpsCounter;
    Vec2 v = _rigidbody->Velocity();
    // A jump while falling starts from rest, and stacked jumps never exceed the cap.
    float up = std::min(std::max(v.y, 0.0f) + jumpSpeed, kMaxJumpSpeed);
    // With jumpSpeed 16, a fall at -8 becomes 16, a rise of 10 becomes 26, and a rise of 20 is
    // held at 33 instead of 36.
    _rigidbody->SetVelocity({v.x, up});
    // Just after take-off the floor ray still reaches the ground; without this flag Update would
    // give the spent jump straight back.
    _hasJustJumped = true;
    AudioSource::PlayClipAtPoint(jumpSound, GetTransform().Position(), volume);
    StartRoutine(ClearJustJumped());
}

Routine Player::ClearJustJumped() {
    co_await WaitForSeconds{kJumpGuardSeconds};
    _hasJustJumped = false;
}

void Player::Turn(float direction) {
    // Zero counts as right, so the scale never becomes 0 and the figure never collapses.
    float f = direction >= 0.0f ? 1.0f : -1.0f;
    GetTransform().localScale = {f * playerScale, playerScale};
    // The bar's counter-scale cancels the mirror so its fill never runs backwards.
    if (Object* bar = _healthBar.Get()) bar->transform.localScale = {f, 1.0f};
}

void Player::OnCollisionEnter2D(const Collision2D& collision) {
    // Contacts with objects not tagged "Spikes" are ignored here.
    if (!collision.collider || !collision.GetObject().CompareTag("Spikes")) return;
    SetCharacterState(CharacterState::DeathB);
    AudioSource::PlayClipAtPoint(deathSound, GetTransform().Position(), volume);
    // Raised after the pose and sound, and health is left alone, so listeners cannot tell this
    // death from the health value.
    PlayerDiedFromSpikes.Raise();
}

void Player::SetCharacterState(CharacterState state) {
    if (Character* fig = character.Get()) fig->SetState(state);
}

CharacterState Player::CurrentCharacterState() const {
    // The figure holds the state; the hero keeps no copy of its own.
    if (Character* fig = character.Get()) return fig->GetState();
    return CharacterState::Idle;
}

bool Player::GamePaused() const {
    // A scene without a game controller counts as running.
    return GameController::Instance && GameController::Instance->gamePaused;
}

void Player::UpdateSoundSettings() {
    // Falls back to 0.5 when no setting is stored.
    volume = KeyValueStore::Main().GetFloat("fx_sound", 0.5f);
}
