// The hero's links to the rest of the level: enemies, sound settings, the device.
#include "actors/Player.h"
#include "actors/audio/SoundSettingsLink.h"
#include "platform/render/Screen.h"

void Player::SubscribeLevelEvents() {
    subscriptions_.push_back(SoundSettingsLink::Subscribe([this] { UpdateSoundSettings(); }));
}

bool Player::IsEnemyDead(const Object&) {
    return false;
}

bool Player::IsPhone() {
    return false;
}
