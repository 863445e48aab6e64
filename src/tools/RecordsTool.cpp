/*
 * Runs the content loader over a data folder and turns its result into "ok" with exit code 0, or
 * the loader's error text with exit code 1.
 */
#include "tools/RecordsTool.h"

#include <CLI/CLI.hpp>
#include <ostream>

#include "content/ContentRecords.h"

void RecordsTool::Attach(CLI::App& app) {
    command_ = app.add_subcommand("records",
                                  "Check the authored records (planets, weapons, looks, config, "
                                  "alien kinds) and what they name");
    command_
        ->add_option("--data-root", dataRoot_,
                     "The data folder: planets.json and the other records, and the pictures, maps "
                     "and kit they name")
        ->capture_default_str();
}

bool RecordsTool::Chosen() const {
    return command_ && command_->parsed();
}

int RecordsTool::Run(std::ostream& out, std::ostream& err) const {
    // One folder serves as both arguments, so the records and what they name are looked up under
    // the same root.
    RecordsResult result = ContentRecords::Load(dataRoot_, dataRoot_);
    if (!result.ok) {
        err << result.error << '\n';
        return 1;
    }
    out << "ok\n";
    return 0;
}
