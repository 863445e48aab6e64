#pragma once
#include "platform/engine/SceneManager.h"

/// "Scenes/TrackingConsent": says why the game asks about tracking, and its control opens the
/// platform's consent dialog. Shown only where the platform asks, until answered.
void BuildTrackingConsentScene(SceneBuild& build);
