#include "network/HttpPump.h"

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/http/HttpClient.h"

namespace {
Engine* pumpedEngine = nullptr;

// Lives inside the hook; when the engine goes, its hooks go, and this forgets the engine, so a
// later engine (even at the same address) gets its own pump.
struct PumpToken {
    explicit PumpToken(Engine* e) : engine(e) {}
    PumpToken(const PumpToken&) = delete;
    PumpToken& operator=(const PumpToken&) = delete;
    Engine* engine;
    ~PumpToken() {
        if (pumpedEngine == engine) pumpedEngine = nullptr;
    }
};
}  // namespace

void HttpPump::Ensure() {
    Engine* engine = Engine::Current();
    if (!engine || pumpedEngine == engine) return;
    pumpedEngine = engine;
    auto token = std::make_shared<PumpToken>(engine);
    engine->AddHook(Engine::Stage::Network, [token] { HttpClient::Main().Poll(); });
}

bool HttpPump::Installed() {
    return Engine::Current() && pumpedEngine == Engine::Current();
}
