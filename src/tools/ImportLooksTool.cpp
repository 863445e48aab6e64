/*
 * Adds items for the kit's sprite groups to the looks catalogue and writes the whole catalogue out
 * as JSON. Run loads the records and the kit first and returns before writing if either, or one of
 * the two named collections, is unavailable. It then imports the chosen parts one after another
 * into a copy of the loaded catalogue, saves that copy and reports problems and counts.
 */
#include "tools/ImportLooksTool.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "core/RecordsLoader.h"
#include "looks/SpriteImportLogic.h"
#include "platform/kit/KitLibrary.h"

void ImportLooksTool::Attach(CLI::App& app) {
    command_ = app.add_subcommand(
        "import-looks", "Fill the looks catalogue (looks.json) from the character kit's groups");
    command_->add_option("--data-root", dataRoot_, "The data folder: looks.json and kit/")
        ->capture_default_str();
    command_->add_option("--out", out_,
                         "Where the catalogue is written (default: looks.json of "
                         "the data folder)");
    command_
        ->add_option("--parts", parts_,
                     "The parts imported, in this order: helmet, armor, head, hair, eye")
        ->delimiter(',')
        ->check(CLI::IsMember({"helmet", "armor", "head", "hair", "eye"}))
        ->capture_default_str();
    command_->add_option("--sprite-collection", spriteCollection_, "The kit's sprite collection")
        ->capture_default_str();
    command_->add_option("--icon-collection", iconCollection_, "The kit's icon collection")
        ->capture_default_str();
}

bool ImportLooksTool::Chosen() const {
    return command_ && command_->parsed();
}

int ImportLooksTool::Run(std::ostream& out, std::ostream& err) const {
    namespace fs = std::filesystem;
    RecordsResult records = RecordsLoader::Load(dataRoot_);
    if (!records.ok) {
        err << records.error << '\n';
        return 1;
    }
    KitLibrary kit;
    if (!kit.LoadFolder((fs::path(dataRoot_) / "kit").string())) {
        err << "the kit under " << dataRoot_ << "/kit did not load whole\n";
        return 1;
    }
    SpriteImportLogic import;
    // The import works through a pointer to this copy, so the copy must outlive it. ToJson below
    // then writes out the same object.
    LooksCollection catalogue = records.records.looks;
    import.looksCollection = &catalogue;
    import.spritesCollection = kit.FindSpriteCollection(spriteCollection_);
    import.iconCollection = kit.FindIconCollection(iconCollection_);
    if (!import.spritesCollection || !import.iconCollection) {
        err << "the kit has no sprite collection \"" << spriteCollection_
            << "\" or no icon collection \"" << iconCollection_ << "\"\n";
        return 1;
    }
    // Turns false once a part fails and stays so. It affects the exit code only, not whether the
    // file is written.
    bool ok = true;
    for (const std::string& part : parts_) {
        // These names must match the list --parts accepts; a name missing here would match no
        // entry and import nothing.
        static const std::pair<const char*, LooksItemParameters::ItemType> kParts[] = {
            {"helmet", LooksItemParameters::helmet},
            {"armor", LooksItemParameters::armor},
            {"head", LooksItemParameters::head},
            {"hair", LooksItemParameters::hair},
            {"eye", LooksItemParameters::eye}};
        // WriteItems stands before ok in the condition so that it still runs after an earlier part
        // has failed.
        for (const auto& [name, type] : kParts)
            if (part == name) ok = import.WriteItems(type) && ok;
    }
    const std::string path =
        out_.empty() ? (fs::path(dataRoot_) / RecordsLoader::kLooksFile).string() : out_;
    {
        // By default this replaces the looks.json that the records were loaded from.
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        f << SpriteImportLogic::ToJson(catalogue);
        if (!f.flush()) {
            err << "could not write " << path << '\n';
            return 1;
        }
    }
    for (const std::string& p : import.problems) err << p << '\n';
    out << path << ": " << import.kept << " items kept, " << import.added << " added, "
        << catalogue.LooksItems.size() << " in all\n";
    return ok ? 0 : 1;
}
