// The hero's links to the rest of the level: enemies, sound settings, the device.
#include "actors/Player.h"
#include "actors/audio/SoundSettingsLink.h"
#include "actors/enemies/EnemyController.h"
#include "actors/enemies/EnemyDevice.h"

void Player::SubscribeLevelEvents() {
    subscriptions_.push_back(
        EnemyController::EnemyDied.Subscribe([this] { UpdateEnemiesArray(); }));
    subscriptions_.push_back(SoundSettingsLink::Subscribe([this] { UpdateSoundSettings(); }));
}

bool Player::IsEnemyDead(const Object& enemy) {
    // A dying enemy stays listed until it is destroyed; its dead flag keeps it out of aim.
    const auto* controller = enemy.GetComponent<EnemyController>();
    return controller && controller->enemyState.isDead;
}

bool Player::IsPhone() {
    // One screen classification for every actor that grows on phones.
    return EnemyDevice::IsPhone();
}
