#pragma once
#include "platform/engine/Object.h"

class SettingsPopup;

/// Builds the sound settings pop-up under parent (the hub's lobby container, or a level's main
/// canvas) and returns it; it reads the stored volumes when it starts and destroys itself when
/// closed (after raising SettingsPopup::ClosedSettingsPopup).
SettingsPopup* BuildSettingsPopup(Object& parent);
