/*
 * Runs the app with the parsed options, or returns `code` without them.
 */
#include "app/AppOptions.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
    int code = 0;
    auto options = ParseCommandLine(argc, argv, code);
    if (!options) return code;
    GameApp app(std::move(*options));
    return app.Run();
}
