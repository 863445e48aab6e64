#include "tools/RecordsTool.h"

#include <CLI/CLI.hpp>
#include <ostream>

#include "core/RecordsLoader.h"

void RecordsTool::Attach(CLI::App& app) {
    command_ = app.add_subcommand("records",
                                  "Check the authored records (planets, weapons, looks, config)");
    command_
        ->add_option("--data-root", dataRoot_, "Folder holding planets.json and the other records")
        ->capture_default_str();
}

bool RecordsTool::Chosen() const {
    return command_ && command_->parsed();
}

int RecordsTool::Run(std::ostream& out, std::ostream& err) const {
    RecordsResult result = RecordsLoader::Load(dataRoot_);
    if (!result.ok) {
        err << result.error << '\n';
        return 1;
    }
    out << "ok\n";
    return 0;
}
