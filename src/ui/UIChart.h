#pragma once
// One graph of the statistics screen drawn by the game itself: grid lines at
// the axes' ticks with their labels, the lines, the bars and the marks of a
// Chart. Everything it shows is worked out in SolveCharts; this only maps it
// onto its rectangle.

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/Math.h"
#include "engine/ui/Graphic.h"
#include "ui/SolveCharts.h"

namespace engine {
class Texture;
}

namespace tessaly {

class UIChart : public engine::Graphic {
public:
    // The colours, set for the theme by the scene.
    struct Colors {
        engine::Color ink;     // labels
        engine::Color grid;    // grid lines
        engine::Color solves;  // each solve's time, the rate line
        engine::Color average5;
        engine::Color average12;
        engine::Color best;  // the personal-best marks
        engine::Color bars;
    };

    UIChart() { raycastTarget = false; }

    Colors colors{};
    float labelSize = 26.0f;  // canvas units
    // Shown in the middle when the chart has nothing to draw.
    std::string emptyText = "No solves yet";

    void Show(Chart chart) { chart_ = std::move(chart); }
    const Chart& Shown() const { return chart_; }

    void Draw(engine::DrawContext& context, const engine::Rect& screenRect) override;

private:
    // The plot's pixels inside the rectangle, room left for the labels.
    struct Plot {
        engine::Rect area;
        const Chart* chart;
        float X(double value) const;
        float Y(double value) const;
    };

    void DrawGrid(engine::DrawContext& context, const Plot& plot, int pixelSize);
    void DrawLine(engine::DrawContext& context, const Plot& plot, const ChartLine& line, float thickness);
    void DrawBars(engine::DrawContext& context, const Plot& plot);
    void DrawMarks(engine::DrawContext& context, const Plot& plot, float side);
    void DrawLegend(engine::DrawContext& context, const Plot& plot, int pixelSize);
    // A label whose left, centre or right (align -1, 0, 1) and middle sit at the point.
    void DrawText(engine::DrawContext& context, const std::string& text, engine::Vector2 at, int align, int pixelSize,
                  engine::Color tint);
    engine::Color ColorOf(ChartLineKind kind) const;

    Chart chart_;
    // Label textures by text and pixel size; a few dozen at most for one chart.
    std::map<std::pair<std::string, int>, std::shared_ptr<engine::Texture>> labels_;
};

}  // namespace tessaly
