/*
 * Draws a Chart inside a screen rectangle as grid, bars, lines, marks and legend, or a centred
 * text when the chart is empty. Draw works out the label size and the margins, then builds a Plot,
 * whose X and Y turn chart values into pixels for the helpers. The layers are painted one over
 * another, so the order of the calls decides what ends up on top. Text goes through DrawText,
 * which keeps rendered labels in labels_ from one frame to the next.
 */
#include "ui/UIChart.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/FontCache.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace tessaly {

namespace {

// Checked once as Draw begins: above this the whole cache is emptied and the labels in use are
// rendered again. A new window scale can add a fresh set of labels, since the pixel size is part
// of the key.
constexpr std::size_t kMostKeptLabels = 200;

engine::Color Faded(engine::Color color, float alpha) {
    color.a *= alpha;
    return color;
}

const char* NameOf(ChartLineKind kind) {
    switch (kind) {
        case ChartLineKind::Solves: return "time";
        case ChartLineKind::AverageOf5: return "ao5";
        case ChartLineKind::AverageOf12: return "ao12";
        case ChartLineKind::MovesPerSecond: return "moves/s";
    }
    return "";
}

}  // namespace

// The axis' low end is the area's left edge, its high end the right. Without a span to divide by,
// values land in the middle. Values outside the axis are not clamped.
float UIChart::Plot::X(double value) const {
    const double span = chart->x.high - chart->x.low;
    const double share = span > 0 ? (value - chart->x.low) / span : 0.5;
    return area.x + static_cast<float>(share) * area.width;
}

// Screen y grows downwards, so the share is taken off the bottom edge. On an axis from 0 to 20, in
// an area at y 10 with height 100, the value 15 has share 0.75 and lands at 10 + 100 - 75 = 35.
float UIChart::Plot::Y(double value) const {
    const double span = chart->y.high - chart->y.low;
    const double share = span > 0 ? (value - chart->y.low) / span : 0.5;
    return area.y + area.height - static_cast<float>(share) * area.height;
}

void UIChart::Draw(engine::DrawContext& context, const engine::Rect& screenRect) {
    const float alpha = context.alpha * color.a;
    if (alpha <= 0.0f || screenRect.width <= 0 || screenRect.height <= 0) return;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(labelSize * context.scaleFactor)));
    if (labels_.size() > kMostKeptLabels) labels_.clear();
    if (chart_.IsEmpty()) {
        DrawText(context, emptyText, {screenRect.x + screenRect.width / 2, screenRect.y + screenRect.height / 2}, 0,
                 pixelSize, Faded(colors.ink, alpha));
        return;
    }
    // Room on the left for the value labels, below for the x labels, above for the legend.
    const float left = static_cast<float>(pixelSize) * 4.2f;
    const float below = static_cast<float>(pixelSize) * 1.6f;
    const float above = static_cast<float>(pixelSize) * 1.4f;
    const float right = static_cast<float>(pixelSize) * 1.2f;
    // At 26 pixels the side margins take 109.2 + 31.2 = 140.4, so a narrower rectangle would give
    // a negative width without the floor of 1.
    const Plot plot{{screenRect.x + left, screenRect.y + above, std::max(1.0f, screenRect.width - left - right),
                     std::max(1.0f, screenRect.height - above - below)},
                    &chart_};
    const float unit = std::max(1.0f, context.scaleFactor);
    DrawGrid(context, plot, pixelSize);
    DrawBars(context, plot);
    // The single times faint and thin, the averages over them.
    for (const ChartLine& line : chart_.lines) {
        DrawLine(context, plot, line, (line.kind == ChartLineKind::Solves ? 2.0f : 4.0f) * unit);
    }
    DrawMarks(context, plot, 12.0f * unit);
    DrawLegend(context, plot, pixelSize);
}

void UIChart::DrawGrid(engine::DrawContext& context, const Plot& plot, int pixelSize) {
    const float alpha = context.alpha * color.a;
    const float thin = std::max(1.0f, context.scaleFactor * 1.5f);
    const engine::Color grid = Faded(colors.grid, alpha);
    const engine::Color ink = Faded(colors.ink, alpha);
    const float gap = static_cast<float>(pixelSize) * 0.4f;
    for (double tick : chart_.y.ticks) {
        const float y = plot.Y(tick);
        context.renderer.FillRect({plot.area.x, y - thin / 2, plot.area.width, thin}, grid);
        DrawText(context, ChartLabel(tick, chart_.yValues, chart_.y.step), {plot.area.x - gap, y}, 1, pixelSize, ink);
    }
    const float bottom = plot.area.y + plot.area.height;
    // Where the ticks stand closer than their labels are wide, only every few ticks is labelled.
    float widest = 0.0f;
    for (double tick : chart_.x.ticks) {
        const std::string label = ChartLabel(tick, chart_.xValues, chart_.x.step);
        widest = std::max(widest, context.fonts.MeasureText(label, engine::FontStyle::Regular, pixelSize).x);
    }
    // A single tick has no neighbour to measure to; any positive spacing will do, because tick 0
    // is labelled whatever the step is.
    const float spacing = chart_.x.ticks.size() > 1 ? plot.X(chart_.x.ticks[1]) - plot.X(chart_.x.ticks[0]) : 1.0f;
    // A label needs its own width and a gap on both sides. Labels 50 wide with gaps of 8, on ticks
    // 30 apart, give 66 / 30 = 2.2, rounded up to 3: ticks 0, 3 and 6 are labelled, those between
    // get just their mark.
    const std::size_t every =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil((widest + gap * 2) / spacing)));
    for (std::size_t i = 0; i < chart_.x.ticks.size(); ++i) {
        const double tick = chart_.x.ticks[i];
        const float x = plot.X(tick);
        context.renderer.FillRect({x - thin / 2, bottom, thin, gap}, ink);
        if (i % every != 0) continue;
        DrawText(context, ChartLabel(tick, chart_.xValues, chart_.x.step),
                 {x, bottom + gap + static_cast<float>(pixelSize) * 0.5f}, 0, pixelSize, ink);
    }
    context.renderer.FillRect({plot.area.x, bottom - thin, plot.area.width, thin * 2}, ink);
}

void UIChart::DrawLine(engine::DrawContext& context, const Plot& plot, const ChartLine& line, float thickness) {
    engine::Color tint = Faded(ColorOf(line.kind), context.alpha * color.a);
    // A lone value has no segment to show it, so it gets a diamond; the solves line gets one at
    // each value it has.
    const bool alone = line.values.size() == 1 || line.kind == ChartLineKind::Solves;
    for (std::size_t i = 0; i < line.values.size(); ++i) {
        if (!line.values[i]) continue;
        const engine::Vector2 to{plot.X(chart_.firstX + static_cast<double>(i)), plot.Y(*line.values[i])};
        if (alone) context.renderer.FillQuad(to, {thickness * 2.2f, thickness * 2.2f}, 45.0f, tint);
        // A segment needs both its ends, so a missing value breaks the line instead of being
        // bridged.
        if (i == 0 || !line.values[i - 1]) continue;
        const engine::Vector2 from{plot.X(chart_.firstX + static_cast<double>(i - 1)), plot.Y(*line.values[i - 1])};
        const float dx = to.x - from.x;
        const float dy = to.y - from.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        const float angle = std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float>;
        // The segment is a rectangle turned about its middle. The extra half thickness makes
        // neighbouring segments overlap where they meet.
        context.renderer.FillQuad({(from.x + to.x) / 2, (from.y + to.y) / 2}, {length + thickness * 0.5f, thickness},
                                  angle, tint);
    }
}

void UIChart::DrawBars(engine::DrawContext& context, const Plot& plot) {
    const engine::Color tint = Faded(colors.bars, context.alpha * color.a);
    const float gap = std::max(1.0f, context.scaleFactor * 3.0f);
    for (const HistogramBin& bin : chart_.bars) {
        if (bin.count == 0) continue;
        // Half the gap comes off each side: with a gap of 3, a bin from 100 to 120 pixels is drawn
        // from 101.5 to 118.5. A bin thinner than the gap still gets one pixel of width below.
        const float x0 = plot.X(bin.fromMs) + gap / 2;
        const float x1 = plot.X(bin.toMs) - gap / 2;
        const float top = plot.Y(bin.count);
        context.renderer.FillRect({x0, top, std::max(1.0f, x1 - x0), plot.Y(chart_.y.low) - top}, tint);
    }
}

void UIChart::DrawMarks(engine::DrawContext& context, const Plot& plot, float side) {
    const engine::Color tint = Faded(colors.best, context.alpha * color.a);
    const engine::Color edge = Faded(colors.ink, context.alpha * color.a);
    for (const ChartPoint& mark : chart_.marks) {
        const engine::Vector2 at{plot.X(mark.x), plot.Y(mark.y)};
        // The larger diamond has to come first: the smaller one covers its middle and leaves a rim
        // in the ink colour.
        context.renderer.FillQuad(at, {side * 1.3f, side * 1.3f}, 45.0f, edge);
        context.renderer.FillQuad(at, {side, side}, 45.0f, tint);
    }
}

void UIChart::DrawLegend(engine::DrawContext& context, const Plot& plot, int fullSize) {
    const float alpha = context.alpha * color.a;
    // Smaller where the plot is narrow, and left out where even that does not fit.
    std::vector<std::string> names;
    if (!chart_.marks.empty()) names.push_back("personal best");
    for (const ChartLine& line : chart_.lines) names.push_back(NameOf(line.kind));
    float width = 0.0f;
    for (const std::string& name : names) {
        // Beside its text an entry takes 0.36 + 0.9 + 1 = 2.26 text sizes for the gap, the swatch
        // and the space to the next entry, rounded up to 2.3 here.
        width += context.fonts.MeasureText(name, engine::FontStyle::Regular, fullSize).x + 2.3f * fullSize;
    }
    const float fit = width > 0 ? plot.area.width / width : 1.0f;
    if (fit < 0.6f) return;
    // Entries 400 wide in a plot of 300 give a fit of 0.75, and 26 pixels become 19.
    const int pixelSize = fit < 1.0f ? std::max(1, static_cast<int>(static_cast<float>(fullSize) * fit)) : fullSize;
    const float y = plot.area.y - static_cast<float>(pixelSize) * 0.8f;
    float x = plot.area.x + plot.area.width;
    const float swatch = static_cast<float>(pixelSize) * 0.9f;
    // Places one entry leftwards from x, text first and then its swatch, and leaves x where the
    // next entry's text has to end.
    auto entry = [&](const std::string& name, engine::Color tint, bool diamond) {
        const float width = context.fonts.MeasureText(name, engine::FontStyle::Regular, pixelSize).x;
        DrawText(context, name, {x, y}, 1, pixelSize, Faded(colors.ink, alpha));
        x -= width + swatch * 0.4f;
        if (diamond) {
            context.renderer.FillQuad({x - swatch / 2, y}, {swatch * 0.7f, swatch * 0.7f}, 45.0f, Faded(tint, alpha));
        } else {
            context.renderer.FillRect({x - swatch, y - swatch * 0.15f, swatch, swatch * 0.3f}, Faded(tint, alpha));
        }
        x -= swatch + static_cast<float>(pixelSize);
    };
    if (!chart_.marks.empty()) entry("personal best", colors.best, true);
    // Walked backwards because entries are placed from the right, so the legend reads in the order
    // of the chart's lines, with the personal best last.
    for (auto line = chart_.lines.rbegin(); line != chart_.lines.rend(); ++line) {
        entry(NameOf(line->kind), ColorOf(line->kind), false);
    }
}

void UIChart::DrawText(engine::DrawContext& context, const std::string& text, engine::Vector2 at, int align,
                       int pixelSize, engine::Color tint) {
    // The colour is not part of the key, as the tint is applied when the sprite is drawn. The
    // reference points into the map, so a fresh texture is stored by the assignment below, and a
    // label that failed to render is tried again at the next draw.
    auto& texture = labels_[{text, pixelSize}];
    if (!texture) texture = context.fonts.RenderText(context.renderer, text, engine::FontStyle::Regular, pixelSize);
    if (!texture) return;
    const engine::Vector2 size = texture->Size();
    const float x = align < 0 ? at.x : align == 0 ? at.x - size.x / 2 : at.x - size.x;
    context.renderer.DrawSprite(engine::Sprite::Whole(texture), {x, at.y - size.y / 2, size.x, size.y}, tint);
}

engine::Color UIChart::ColorOf(ChartLineKind kind) const {
    switch (kind) {
        case ChartLineKind::Solves: return colors.solves;
        case ChartLineKind::AverageOf5: return colors.average5;
        case ChartLineKind::AverageOf12: return colors.average12;
        case ChartLineKind::MovesPerSecond: return colors.average5;
    }
    return colors.solves;
}

}  // namespace tessaly
