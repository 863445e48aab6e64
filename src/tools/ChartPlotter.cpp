/*
 * Draws line charts with rectangles and text on a renderer and saves them as one PNG. SavePng
 * works out the grid, creates an off-screen renderer of that size, has Draw paint one frame and
 * then stores the picture. Draw hands each chart its panel, and DrawChart finds the data range,
 * asks Ticks for round values, fixes the scale and paints grid, axes, series and legend in that
 * order. No state is kept between calls.
 */
#include "tools/ChartPlotter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/render/RenderBackend.h"
#include "platform/render/Renderer.h"

namespace ChartPlotter {

namespace {
constexpr Color kBackground{0.05f, 0.06f, 0.12f, 1.0f};
constexpr Color kPanel{0.10f, 0.13f, 0.24f, 1.0f};
constexpr Color kGrid{0.22f, 0.26f, 0.40f, 1.0f};
constexpr Color kAxis{0.70f, 0.74f, 0.86f, 1.0f};
constexpr Color kText{0.94f, 0.95f, 1.0f, 1.0f};
constexpr Color kTitle{0.98f, 0.72f, 0.16f, 1.0f};

// Whole thousands from 10000 up are shortened: 25000 gives "25k", while 12500 and 9000 print in
// full. The sign does not matter, so -20000 gives "-20k".
std::string TickLabel(double v) {
    char buffer[32];
    if (std::fabs(v) >= 10000.0 && std::fmod(v, 1000.0) == 0.0)
        std::snprintf(buffer, sizeof buffer, "%gk", v / 1000.0);
    else
        std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

// A thick segment as a run of small squares: plenty for charts of a few hundred pixels.
void Line(Renderer& r, Vec2 a, Vec2 b, Color color, float width) {
    const float length = std::hypot(b.x - a.x, b.y - a.y);
    // One step per pixel of length, rounded up, keeps the squares from leaving gaps: 10.4 pixels
    // take 11 steps and 12 squares. The minimum of 1 avoids dividing by zero when both ends
    // coincide.
    const int steps = std::max(1, static_cast<int>(std::ceil(length)));
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const Vec2 p{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        r.FillRect({p.x - width * 0.5f, p.y - width * 0.5f, width, width}, color);
    }
}

void DrawChart(Renderer& r, const Chart& chart, Rect area) {
    r.FillRect({area.x + 6, area.y + 6, area.w - 12, area.h - 12}, kPanel);
    r.DrawText({chart.title,
                22.0f,
                true,
                kTitle,
                {area.x, area.y + 12, area.w, 30},
                TextAlign::MiddleCenter});

    // yMin starts at 0 so that the axis reaches down to zero: values from 40 to 90 are drawn on a
    // scale from 0. Only negative values push it lower. The other limits start out reversed, so
    // the first point replaces them.
    double xMin = 1e300, xMax = -1e300, yMin = 0.0, yMax = -1e300;
    for (const Series& s : chart.series)
        for (Vec2 p : s.points) {
            xMin = std::min(xMin, static_cast<double>(p.x));
            xMax = std::max(xMax, static_cast<double>(p.x));
            yMin = std::min(yMin, static_cast<double>(p.y));
            yMax = std::max(yMax, static_cast<double>(p.y));
        }
    // The limits are still reversed only when there are no points, and the chart then shows 0 to
    // 1. The next two lines widen a range of no width, since toScreen divides by both ranges.
    if (xMin > xMax) xMin = 0, xMax = 1;
    if (xMax == xMin) xMax = xMin + 1;
    if (yMax <= yMin) yMax = yMin + 1;
    const std::vector<double> yTicks = Ticks(yMin, yMax, 5);
    std::vector<double> xTicks = Ticks(xMin, xMax, 8);
    // Levels and upgrade steps are whole numbers: no ticks between them.
    bool wholeX = true;
    for (const Series& s : chart.series)
        for (Vec2 p : s.points) wholeX &= std::floor(p.x) == p.x;
    // For x from 1 to 5, Ticks picks a step of 0.5; as all points lie on whole numbers, the ticks
    // become 1, 2, 3, 4 and 5.
    if (wholeX && xTicks.size() > 1 && xTicks[1] - xTicks[0] < 1.0) {
        xTicks.clear();
        for (double t = std::ceil(xMin); t <= xMax; t += 1.0) xTicks.push_back(t);
    }
    // The y range grows to its outer ticks, so data up to 87 with ticks to 100 gets a scale ending
    // at 100. This has to come before toScreen is used, because it reads these limits by
    // reference.
    yMin = std::min(yMin, yTicks.front());
    yMax = std::max(yMax, yTicks.back());

    // Rows of three, rounded up: four series need two rows, or 52 pixels, which are taken off the
    // plot's height below.
    const float legendHeight = 26.0f * static_cast<float>((chart.series.size() + 2) / 3);
    const Rect plot{area.x + 78, area.y + 70, area.w - 104, area.h - 70 - 62 - legendHeight};
    // Screen y grows downwards, so values are measured up from the plot's bottom edge. On a scale
    // of 0 to 100, 25 lands a quarter of the height above it.
    auto toScreen = [&](double x, double y) {
        return Vec2{static_cast<float>(plot.x + (x - xMin) / (xMax - xMin) * plot.w),
                    static_cast<float>(plot.y + plot.h - (y - yMin) / (yMax - yMin) * plot.h)};
    };

    for (double t : yTicks) {
        const Vec2 p = toScreen(xMin, t);
        r.FillRect({plot.x, p.y, plot.w, 1}, kGrid);
        r.DrawText({TickLabel(t),
                    15.0f,
                    false,
                    kText,
                    {plot.x - 74, p.y - 10, 66, 20},
                    TextAlign::MiddleRight});
    }
    for (double t : xTicks) {
        // Unlike y, the x range is not widened to its ticks. For x from 1 to 30 the ticks start at
        // 0, which would fall left of the plot.
        if (t < xMin || t > xMax) continue;
        const Vec2 p = toScreen(t, yMin);
        r.FillRect({p.x, plot.y + plot.h, 1, 6}, kAxis);
        r.DrawText({TickLabel(t),
                    15.0f,
                    false,
                    kText,
                    {p.x - 30, plot.y + plot.h + 6, 60, 20},
                    TextAlign::MiddleCenter});
    }
    r.FillRect({plot.x, plot.y, 2, plot.h}, kAxis);
    r.FillRect({plot.x, plot.y + plot.h, plot.w, 2}, kAxis);
    r.DrawText({chart.xLabel,
                16.0f,
                false,
                kAxis,
                {plot.x, plot.y + plot.h + 26, plot.w, 20},
                TextAlign::MiddleCenter});
    r.DrawText({chart.yLabel,
                16.0f,
                false,
                kAxis,
                {area.x + 14, area.y + 42, 300, 18},
                TextAlign::MiddleLeft});

    // Drawn after the grid and axes so that the data lies on top, with later series over earlier
    // ones. A series of one point gets its dot but no line.
    for (const Series& s : chart.series) {
        for (size_t i = 1; i < s.points.size(); ++i)
            Line(r, toScreen(s.points[i - 1].x, s.points[i - 1].y),
                 toScreen(s.points[i].x, s.points[i].y), s.color, 3.0f);
        for (Vec2 p : s.points) {
            const Vec2 q = toScreen(p.x, p.y);
            r.FillRect({q.x - 4, q.y - 4, 8, 8}, s.color);
        }
    }

    // Legend, three entries a row, under the axis label.
    const float legendTop = plot.y + plot.h + 50;
    const float column = (area.w - 40) / 3.0f;
    // Entries fill row by row: index 4 goes to the second column of the second row.
    for (size_t i = 0; i < chart.series.size(); ++i) {
        const float x = area.x + 24 + column * static_cast<float>(i % 3);
        const float y = legendTop + 26.0f * static_cast<float>(i / 3);
        r.FillRect({x, y + 6, 22, 10}, chart.series[i].color);
        r.DrawText({chart.series[i].name,
                    15.0f,
                    false,
                    kText,
                    {x + 30, y, column - 34, 22},
                    TextAlign::MiddleLeft});
    }
}
}  // namespace

// The step is the smallest of 1, 2, 2.5, 5 or 10 times a power of ten that is not below the range
// divided by count. For 0 to 87 with count 5, that is 17.4, so the step is 20 and the ticks run
// from 0 to 100.
std::vector<double> Ticks(double low, double high, int count) {
    if (!(high > low)) high = low + 1.0;
    const double raw = (high - low) / std::max(count, 1);
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    double step = magnitude;
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (m * magnitude >= raw) {
            step = m * magnitude;
            break;
        }
    std::vector<double> ticks;
    // Starts at or below low. The limit of nearly one step past high lets the last tick reach or
    // pass it without adding a spare: with step 20, high 87 and high 100 both end at 100. Adding
    // steps can leave a tiny remainder where 0 belongs, so that is set to exactly 0 for its label.
    for (double t = std::floor(low / step) * step; t < high + step * 0.999; t += step)
        ticks.push_back(std::fabs(t) < step * 1e-9 ? 0.0 : t);
    return ticks;
}

// The index wraps around the table, so 6 gives the first colour again.
Color SeriesColor(int index) {
    static constexpr Color kColors[] = {{0.98f, 0.72f, 0.16f, 1.0f}, {0.30f, 0.78f, 0.36f, 1.0f},
                                        {0.36f, 0.62f, 0.98f, 1.0f}, {0.90f, 0.36f, 0.34f, 1.0f},
                                        {0.78f, 0.50f, 0.95f, 1.0f}, {0.35f, 0.88f, 0.88f, 1.0f}};
    return kColors[static_cast<size_t>(index) % std::size(kColors)];
}

// Panels fill row by row, and columns must be at least 1 because it divides here. With three
// columns of 560 by 420, chart 4 starts at x 560, y 420.
void Draw(Renderer& renderer, const std::vector<Chart>& charts, int columns, int panelWidth,
          int panelHeight) {
    renderer.BeginFrame(kBackground);
    for (size_t i = 0; i < charts.size(); ++i) {
        const float x = static_cast<float>((static_cast<int>(i) % columns) * panelWidth);
        const float y = static_cast<float>((static_cast<int>(i) / columns) * panelHeight);
        DrawChart(renderer, charts[i],
                  {x, y, static_cast<float>(panelWidth), static_cast<float>(panelHeight)});
    }
    renderer.EndFrame();
}

bool SavePng(const std::vector<Chart>& charts, int columns, int panelWidth, int panelHeight,
             const std::string& path, std::string& error) {
    // No more columns than charts, so the picture has no empty ones, yet at least 1 for an empty
    // list. Rows round up, so four charts in three columns take two rows.
    columns = std::max(1, std::min(columns, static_cast<int>(charts.size())));
    const int rows = (static_cast<int>(charts.size()) + columns - 1) / columns;
    std::unique_ptr<Renderer> renderer = RenderBackend::Create(
        RenderKind::OffScreen, columns * panelWidth, std::max(1, rows) * panelHeight);
    if (!renderer || renderer->Kind() != RenderKind::OffScreen) {
        error = "the off-screen renderer could not start";
        return false;
    }
    // The frame must be finished before the screenshot is taken.
    Draw(*renderer, charts, columns, panelWidth, panelHeight);
    if (!renderer->SaveScreenshot(path)) {
        error = "could not write " + path;
        return false;
    }
    return true;
}

}  // namespace ChartPlotter
