#pragma once
#include <string>
#include <vector>

#include "platform/engine/Vec2.h"

class Renderer;

/// A small line-chart plotter on the off-screen renderer: axes with round ticks, one line with
/// dots per series and a legend. Enough for the balancing tables; not a general library.
namespace ChartPlotter {

struct Series {
    std::string name;
    Color color;
    std::vector<Vec2> points;
};

struct Chart {
    std::string title;
    std::string xLabel;
    std::string yLabel;
    std::vector<Series> series;
};

/// Round tick values covering [low, high] (about `count` of them).
std::vector<double> Ticks(double low, double high, int count);

/// Draws the charts in a grid of `columns` panels of panelWidth x panelHeight pixels into one
/// PNG. False (with the reason in error) when the picture cannot be made.
bool SavePng(const std::vector<Chart>& charts, int columns, int panelWidth, int panelHeight,
             const std::string& path, std::string& error);

/// The same, on a renderer already made (its output must hold the grid).
void Draw(Renderer& renderer, const std::vector<Chart>& charts, int columns, int panelWidth,
          int panelHeight);

/// A palette of distinct line colours.
Color SeriesColor(int index);

}  // namespace ChartPlotter
