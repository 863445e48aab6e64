#pragma once
#include "platform/engine/Object.h"

class KeyBindingsPopup;

/// The key-binding pop-up as a template: it covers its parent (the settings pop-up), shows a
/// row per action, RESET and CLOSE, and destroys itself when closed.
Prefab KeyBindingsPopupPrefab();

/// Copies the template under parent and returns the pop-up.
KeyBindingsPopup* BuildKeyBindingsPopup(Object& parent);
