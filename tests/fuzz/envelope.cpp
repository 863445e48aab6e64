// The local backend's checks of what the game posts, on any body: a verdict, never a crash.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "backend/EnvelopeValidator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    nlohmann::json body = nlohmann::json::parse(data, data + size, nullptr, false);
    if (body.is_discarded()) return 0;
    (void)EnvelopeValidator::CheckEnvelope(body);
    if (body.is_object())
        if (auto device = body.find("device"); device != body.end())
            (void)EnvelopeValidator::CheckDevice(*device, "device");
    return 0;
}
