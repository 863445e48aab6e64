#pragma once
#include <string>

/// The five looks items a figure shows, by `verboseName`.
struct LooksNames {
    std::string helmet;
    std::string clothes;
    std::string face;
    std::string hair;
    std::string eyes;
};
