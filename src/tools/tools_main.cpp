// Developer tools: one executable, one subcommand per tool.
#include <CLI/CLI.hpp>
#include <iostream>

#include "tools/BalanceTool.h"
#include "tools/IconTool.h"
#include "tools/ImportLooksTool.h"
#include "tools/LevelsTool.h"
#include "tools/NotificationsTool.h"
#include "tools/PrefsTool.h"
#include "tools/RecordsTool.h"

int main(int argc, char** argv) {
    CLI::App app{"Orbit Raid developer tools"};
    // Exactly one subcommand must be given, so at most one of the Chosen tests below holds.
    app.require_subcommand(1);
    PrefsTool prefs;
    RecordsTool records;
    NotificationsTool notifications;
    LevelsTool levels;
    BalanceTool balance;
    ImportLooksTool importLooks;
    IconTool icon;
    // Attaching comes before the parse, which writes into the tools' members; the tools must
    // therefore live until Run.
    prefs.Attach(app);
    records.Attach(app);
    notifications.Attach(app);
    levels.Attach(app);
    balance.Attach(app);
    importLooks.Attach(app);
    icon.Attach(app);
    // On a parse error or a help request this macro prints the message and returns from main with
    // CLI11's exit code.
    CLI11_PARSE(app, argc, argv);

    if (prefs.Chosen()) return prefs.Run(std::cout, std::cerr);
    if (records.Chosen()) return records.Run(std::cout, std::cerr);
    if (notifications.Chosen()) return notifications.Run(std::cout, std::cerr);
    if (levels.Chosen()) return levels.Run(std::cout, std::cerr);
    if (balance.Chosen()) return balance.Run(std::cout, std::cerr);
    if (importLooks.Chosen()) return importLooks.Run(std::cout, std::cerr);
    if (icon.Chosen()) return icon.Run(std::cout, std::cerr);
    // Reached if a tool is attached above but has no Chosen line here.
    return 1;
}
