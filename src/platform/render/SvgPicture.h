#pragma once
#include <string>

/// A vector picture drawn once at a given size and kept as a PNG file (the icons the desktop
/// shows beside the game's name, which cannot read the SVG itself at every size).
namespace SvgPicture {
/// Rasterises `svg` to `size` x `size` pixels with its transparency and writes `png`. False
/// with `error` set when the picture cannot be read or the file cannot be written.
bool WritePng(const std::string& svg, int size, const std::string& png, std::string& error);
}  // namespace SvgPicture
