#pragma once
#include <optional>
#include <string>

/// How far two pictures of the same size are apart, pixel by pixel: the reference check of
/// rendered frames against committed PNGs.
struct ImageDifference {
    int width = 0;
    int height = 0;
    /// Pixels where some channel differs by more than the tolerance.
    int differing = 0;
    /// The largest difference of any channel, 0..255.
    int largest = 0;
    /// Mean absolute difference over all channels, 0..255.
    double mean = 0.0;
    /// The largest share of differing pixels in any kBlock x kBlock square: edges drawn a little
    /// sharper spread thin, a missing or misplaced sprite fills its squares.
    double worstBlockShare = 0.0;
    static constexpr int kBlock = 32;

    double DifferingShare() const {
        return width * height > 0 ? static_cast<double>(differing) / (width * height) : 1.0;
    }

    /// Compares two image files; nullopt (with a log line) when one cannot be read or their
    /// sizes differ.
    static std::optional<ImageDifference> Compare(const std::string& a, const std::string& b,
                                                  int channelTolerance);
};
