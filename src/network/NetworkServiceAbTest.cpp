// NetworkService's success callback of A/B-test requests.
#include "core/AbTestChannel.h"
#include "network/AbTest.h"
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
    // The game state stores the option; product analytics logs "ab_" + test + option.
    AbTestChannel::OptionReceived.Raise(test, answer->option_to_show.name);
}

}  // namespace Quorvex::Network
