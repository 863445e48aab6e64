// NetworkService's success callback of A/B-test requests.
#include "analytics/AbTest.h"
#include "analytics/StaticAnalyticsEvents.h"
#include "core/GameController.h"
#include "network/NetworkService.h"
#include "platform/engine/Log.h"

namespace Quorvex::Network {

void NetworkService::AbTestRequestSuccess(const HttpResponse& request,
                                          const RequestContext& context) {
    Log::Info("Successful AB test request");
    auto found = context.find("testName");
    std::string test = found == context.end() ? std::string() : found->second;
    std::string why;
    auto answer = Models::AbTest::Parse(request.body, &why);
    if (answer && test.empty()) {
        answer.reset();
        why = "the request has no \"testName\"";
    }
    if (!answer) {
        // The backend is expected always to answer with an option; the default holds.
        Log::Warning("AB test answer for \"" + test + "\" ignored: " + why);
        return;
    }
    const std::string& option = answer->option_to_show.name;
    if (GameController::Instance)
        GameController::Instance->SetSessionAbTestOption(test, option);
    else
        Log::Warning("AB test option for \"" + test + "\" not stored: no GameController");
    if (Instance)
        Instance->StartRoutine(
            CustomAnalytics::StaticAnalyticsEvents::RegisterEventRoutine("ab_" + test + option));
}

}  // namespace Quorvex::Network
