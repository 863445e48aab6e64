#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "platform/engine/HeapSetup.h"

int main(int argc, char** argv) {
    PrepareHeapForPlay();
    int code = 0;
    auto options = ParseCommandLine(argc, argv, code);
    if (!options) return code;
    GameApp app(std::move(*options));
    return app.Run();
}
