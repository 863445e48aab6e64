/*
 * Holds the output size and density in file-wide variables with desktop defaults.
 */
#include "platform/render/Screen.h"

#include <algorithm>

namespace {
int width = 1280;
int height = 720;
float dpi = 96.0f;
}  // namespace

int Screen::Width() {
    return width;
}
int Screen::Height() {
    return height;
}
float Screen::Dpi() {
    return dpi;
}

void Screen::SetSize(int w, int h) {
    width = std::max(1, w);
    height = std::max(1, h);
}

void Screen::SetDpi(float d) {
    // Zero, negative and NaN densities fall back to 96.
    dpi = d > 0.0f ? d : 96.0f;
}
