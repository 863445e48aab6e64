#pragma once
#include <string>

/// Where the firearm's art lives.
namespace FirearmArt {

inline constexpr const char* kFolder = "sprites/firearm/";

/// The sprite path of an art file of this folder ("spark" -> "sprites/firearm/spark.svg").
inline std::string Sprite(const std::string& name) {
    return std::string(kFolder) + name + ".svg";
}

}  // namespace FirearmArt
