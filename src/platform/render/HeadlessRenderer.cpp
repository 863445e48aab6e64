/*
 * Refuses a screenshot with a warning, since no pixels exist to save.
 */
#include "platform/render/HeadlessRenderer.h"

#include "platform/engine/Log.h"

bool HeadlessRenderer::SaveScreenshot(const std::string& path) {
    Log::Warning("Screenshot " + path + " not written: the headless back end draws nothing");
    return false;
}
