#pragma once
#include "platform/engine/SceneManager.h"

/// "Scenes/LooksNEW": the looks editor, with the hero preview, one tab per item type and the
/// catalogue's items in a scrolling grid.
void BuildLooksEditorScene(SceneBuild& build);

/// The grid's slot template: a LooksEditorSlot whose look sits under the child "Slot_Item"
/// (background, icon, "LockedItem" with "Text", "NotPurchasedItem" with "Price", "GoldIcon" and
/// "GemIcon", "ItemSelected"). Tapping "Slot_Item" taps the slot unless it is for show only.
Prefab LooksEditorSlotPrefab(bool tappable = true);
