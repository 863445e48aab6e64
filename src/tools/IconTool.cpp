/*
 * Renders a vector icon into a square PNG through SvgPicture and prints the path of the file
 * written. Attach must come before parsing and Run after it, since Run reads the fields that the
 * options fill.
 */
#include "tools/IconTool.h"

#include <CLI/CLI.hpp>
#include <ostream>

#include "platform/render/SvgPicture.h"
#include "platform/store/DataRoot.h"

void IconTool::Attach(CLI::App& app) {
    command_ = app.add_subcommand("icon", "Draw the game's icon as a PNG of one size");
    command_->add_option("--svg", svg_,
                         "The vector icon (default: icons/orbit-raid.svg of the data)");
    command_->add_option("--size", size_, "Width and height in pixels")
        ->check(CLI::Range(1, 4096))
        ->capture_default_str();
    command_->add_option("--out", out_, "The PNG file to write")->required();
}

bool IconTool::Chosen() const {
    return command_ && command_->parsed();
}

int IconTool::Run(std::ostream& out, std::ostream& err) const {
    // The default is looked up only here, when --svg was left out.
    const std::string svg = svg_.empty() ? DataRoot::File("icons/orbit-raid.svg") : svg_;
    std::string error;
    if (!SvgPicture::WritePng(svg, size_, out_, error)) {
        err << "icon: " << error << '\n';
        return 1;
    }
    out << out_ << '\n';
    return 0;
}
