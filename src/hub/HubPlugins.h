#pragma once
#include <functional>

#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

class AllInOneMenuController;

/// Where screens built beside the hub plug into it. The hub scene asks these when it is built
/// and opened; an empty one means the piece is not part of this build yet.
namespace HubPlugins {
/// The settings pop-up template the SETTINGS control copies under the lobby.
inline std::function<Prefab()> settingsPopup;
/// Offers the daily reward when the hub opens (its slot is the hub's `dailyRewardSlot`);
/// returns true when it showed the pop-up, so the hub hides the hero figure meanwhile.
inline std::function<bool(AllInOneMenuController&)> dailyReward;
/// Raised by the settings pop-up when it closes; the hub shows the hero figure again.
inline Event<> ClosedSettingsPopup;
}  // namespace HubPlugins
