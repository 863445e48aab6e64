#pragma once
#include "platform/engine/Object.h"

class SettingsPopup;

/// The settings pop-up (volumes and display) as a template, for a screen that keeps it as an
/// authored field (the hub's and the level's `settingsPopup`) and copies it under a parent when the
/// player asks:
///   Object::Instantiate(SettingsPopupPrefab(), &parent)
/// It covers its parent, reads the stored volumes when it starts, and destroys itself when
/// closed (after raising SettingsPopup::ClosedSettingsPopup).
Prefab SettingsPopupPrefab();

/// Copies the template under parent (the hub's lobby container, or a level's main canvas) and
/// returns the pop-up.
SettingsPopup* BuildSettingsPopup(Object& parent);
