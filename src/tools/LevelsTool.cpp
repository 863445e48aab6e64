/*
 * Runs ContentCheck over the levels of a data folder and turns its findings into output and an
 * exit code. The records must load first, because the check walks them; a load error ends the run
 * with 1.
 */
#include "tools/LevelsTool.h"

#include <CLI/CLI.hpp>
#include <ostream>

#include "content/ContentCheck.h"
#include "core/RecordsLoader.h"

void LevelsTool::Attach(CLI::App& app) {
    command_ = app.add_subcommand(
        "check-levels",
        "Load every level of every planet with its map and list what a designer must fix");
    command_
        ->add_option("--data-root", dataRoot_,
                     "The data folder: planets.json and the other records, the maps and the kit")
        ->capture_default_str();
}

bool LevelsTool::Chosen() const {
    return command_ && command_->parsed();
}

int LevelsTool::Run(std::ostream& out, std::ostream& err) const {
    RecordsResult result = RecordsLoader::Load(dataRoot_);
    if (!result.ok) {
        err << result.error << '\n';
        return 1;
    }
    const std::vector<std::string> findings =
        ContentCheck(dataRoot_, dataRoot_)
            .CheckLevels(result.records, ContentCheck::EffectsInUse());
    for (const std::string& line : findings) err << line << '\n';
    // A single finding makes the exit code 1. Findings go to err, so out gets "ok" or nothing.
    if (!findings.empty()) return 1;
    out << "ok\n";
    return 0;
}
