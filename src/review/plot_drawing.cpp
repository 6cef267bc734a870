// The plot drawn: one drawing of the layout on a picture that becomes the
// SVG document or the PNG image. The SVG gets the title and a description
// of the curve and its mistakes as text, since its drawn letters are shapes.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "interchange/text_encoding.h"
#include "review/plot.h"

namespace kelvo {

namespace {

constexpr uint32_t WHITE_PAPER = 0xFFFFFF, INK = 0x202020, GREY_TEXT = 0x707070;
constexpr uint32_t GRID = 0xE6E6E6, ZERO_LINE = 0x8C8C8C, FRAME_LINE = 0x555555;
constexpr uint32_t ESTIMATE = 0x1F5FBF, EXACT = 0x0A8A2A;
// Each side's mistakes in a colour of its own, both dark enough for text.
constexpr uint32_t BLACK_MISTAKE = 0x7B1FA2, WHITE_MISTAKE = 0xD35400;
constexpr double TITLE_SIZE = 15, TICK_SIZE = 11, AXIS_SIZE = 12, LEGEND_SIZE = 11;

uint32_t mistakeColour(Colour side) {
    return side == BLACK ? BLACK_MISTAKE : WHITE_MISTAKE;
}

// "+10", "0", "−10" (a true minus sign).
std::string tickText(double discs) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", std::fabs(discs));
    return (discs > 0 ? "+" : discs < 0 ? "\u2212" : "") + std::string(text);
}

// The key above the frame, ending at its right edge: the two lines and the
// two sides' mistakes, each a mark and its name.
void drawLegend(VectorPicture& picture, const PlotLayout& layout) {
    struct Item {
        const char* name;
        uint32_t colour;
        double dash; // a line; -1 a disc
        double width;
    };
    const Item items[] = {{"estimate (search)", ESTIMATE, 5, 1.5},
                          {"exact (solver)", EXACT, 0, 2.5},
                          {"Black's mistake", BLACK_MISTAKE, -1, 0},
                          {"White's mistake", WHITE_MISTAKE, -1, 0}};
    constexpr double MARK = 18, SPACE = 5, BETWEEN = 16;
    double total = 0;
    for (const Item& item : items)
        total += MARK + SPACE + picture.measure(item.name, LEGEND_SIZE).width + BETWEEN;
    double x = layout.frame.right - total + BETWEEN;
    const double y = layout.frame.top - 14;
    for (const Item& item : items) {
        if (item.dash < 0) {
            picture.circle(x + MARK / 2, y - 4, 5, item.colour, Stroke{WHITE_PAPER, 1.5});
        } else {
            picture.line(x, y - 4, x + MARK, y - 4, Stroke{item.colour, item.width, item.dash});
        }
        x += MARK + SPACE;
        picture.text(x, y, item.name, LEGEND_SIZE, INK);
        x += picture.measure(item.name, LEGEND_SIZE).width + BETWEEN;
    }
}

// The grid, the frame, the ticks and the axes' names.
void drawAxes(VectorPicture& picture, const PlotLayout& layout) {
    const Box& frame = layout.frame;
    // The ticks at whole steps from 0 (the scale itself is one unless it
    // stops at 64 discs).
    const int ticks = static_cast<int>(std::floor(layout.scale / layout.step + 1e-9));
    for (int tick = -ticks; tick <= ticks; ++tick) {
        const double discs = tick * layout.step;
        const double y = layout.yOf(discs);
        picture.line(frame.left, y, frame.right, y, Stroke{tick == 0 ? ZERO_LINE : GRID, 1});
        picture.text(frame.left - 6, y + 4, tickText(discs), TICK_SIZE, INK, TextAnchor::END);
    }
    for (int ply = 0; ply <= layout.plies; ply += layout.plyStep) {
        const double x = layout.xOf(ply);
        picture.line(x, frame.top, x, frame.bottom, Stroke{GRID, 1});
        picture.text(x, frame.bottom + 16, std::to_string(ply), TICK_SIZE, INK, TextAnchor::MIDDLE);
    }
    picture.rectangleOutline(frame.left, frame.top, frame.right - frame.left,
                             frame.bottom - frame.top, Stroke{FRAME_LINE, 1});
    picture.text((frame.left + frame.right) / 2, frame.bottom + 38, "ply (move number)", AXIS_SIZE,
                 INK, TextAnchor::MIDDLE);
    picture.text(22, (frame.top + frame.bottom) / 2, "Black's lead in discs", AXIS_SIZE, INK,
                 TextAnchor::MIDDLE, false, 90);
    // Whose lead is up and whose down, in the frame's corners.
    for (const auto& [text, box] :
         {std::pair{"Black ahead", layout.upNote}, std::pair{"White ahead", layout.downNote}}) {
        const double ascent = picture.measure(text, NOTE_SIZE).ascent;
        picture.text(box.left, box.top + ascent, text, NOTE_SIZE, GREY_TEXT);
    }
}

// The curve in runs: the estimates dashed, the exact part solid and
// thicker (a segment that ends on an exact value is exact).
void drawCurve(VectorPicture& picture, const PlotLayout& layout) {
    const std::vector<PlotPoint>& points = layout.points;
    size_t start = 0;
    while (start + 1 < points.size()) {
        const bool exact = points[start + 1].exact;
        std::vector<double> run{points[start].x, points[start].y};
        size_t end = start + 1;
        for (; end < points.size() && points[end].exact == exact; ++end) {
            run.push_back(points[end].x);
            run.push_back(points[end].y);
        }
        picture.path(run, exact ? Stroke{EXACT, 2.5} : Stroke{ESTIMATE, 1.5, 5});
        start = end - 1;
    }
    for (const PlotPoint& point : points) {
        if (point.mistake) {
            picture.circle(point.x, point.y, point.radius, mistakeColour(point.side),
                           Stroke{WHITE_PAPER, 1.5});
        } else {
            const uint32_t colour = point.exact ? EXACT : ESTIMATE;
            picture.circle(point.x, point.y, point.radius, colour, Stroke{colour, 0.5});
        }
    }
}

// Each label in a white box edged in its side's colour; one that moved
// away from its point is joined to it by a thin line from the point's
// edge to the nearest point of the box.
void drawLabels(VectorPicture& picture, const PlotLayout& layout) {
    for (const PlotLabel& label : layout.labels) {
        const PlotPoint& point = layout.points[label.point];
        const uint32_t colour = mistakeColour(point.side);
        const Box& box = label.box;
        if (label.leader) {
            const double nx = std::clamp(point.x, box.left, box.right);
            const double ny = std::clamp(point.y, box.top, box.bottom);
            const double length = std::hypot(nx - point.x, ny - point.y);
            if (length > point.radius) {
                const double sx = point.x + (nx - point.x) * point.radius / length;
                const double sy = point.y + (ny - point.y) * point.radius / length;
                picture.line(sx, sy, nx, ny, Stroke{colour, 0.8});
            }
        }
        picture.rectangle(box.left, box.top, box.right - box.left, box.bottom - box.top,
                          WHITE_PAPER);
        picture.rectangleOutline(box.left, box.top, box.right - box.left, box.bottom - box.top,
                                 Stroke{colour, 0.8});
        const TextSize size = picture.measure(label.text, LABEL_SIZE);
        const double baseline = (box.top + box.bottom) / 2 + (size.ascent - size.descent) / 2;
        picture.text((box.left + box.right) / 2, baseline, label.text, LABEL_SIZE, colour,
                     TextAnchor::MIDDLE);
    }
}

// Text for an XML element's content: the three characters that must be
// escaped there are, and the two that XML does not allow at all (U+FFFE,
// U+FFFF) are left out; the text is clean UTF-8 without control characters.
std::string escaped(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (text.compare(i, 2, "\xEF\xBF") == 0 && i + 2 < text.size() &&
            (text[i + 2] == '\xBE' || text[i + 2] == '\xBF')) {
            i += 2;
            continue;
        }
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out.push_back(c);
        }
    }
    return out;
}

// The picture in words: what the curve shows and each side's mistakes.
std::string description(const PlotLayout& layout) {
    // The mistakes in the order of the game.
    std::vector<const PlotLabel*> labels;
    for (const PlotLabel& label : layout.labels) labels.push_back(&label);
    std::sort(labels.begin(), labels.end(),
              [](const PlotLabel* a, const PlotLabel* b) { return a->point < b->point; });
    std::string black, white;
    for (const PlotLabel* label : labels) {
        std::string& list = layout.points[label->point].side == BLACK ? black : white;
        list += (list.empty() ? "" : ", ") + label->text;
    }
    char axis[96];
    std::snprintf(axis, sizeof axis, "from \u2212%g to +%g discs", layout.scale, layout.scale);
    return std::string("The value of each move played, in discs for Black (up: Black ahead), "
                       "by ply, ") +
           axis + ". Black's mistakes: " + (black.empty() ? "none" : black) +
           ". White's mistakes: " + (white.empty() ? "none" : white) + ".";
}

// The title and the description as the SVG's first elements.
void addSvgText(std::vector<uint8_t>& svg, const std::string& title, const PlotLayout& layout) {
    const std::string document(svg.begin(), svg.end());
    const size_t root = document.find("<svg");
    const size_t end = root == std::string::npos ? root : document.find('>', root);
    if (end == std::string::npos) return;
    const std::string text = "\n<title>" + escaped(title) + "</title>\n<desc>" +
                             escaped(description(layout)) + "</desc>";
    svg.insert(svg.begin() + static_cast<long>(end) + 1, text.begin(), text.end());
}

} // namespace

bool drawPlot(const GameReview& review, const std::string& anyTitle, PictureKind kind,
              std::vector<uint8_t>& bytes) {
    // Text the picture can draw: UTF-8 without control characters.
    std::string title = cleanText(anyTitle);
    title.erase(0, title.find_first_not_of(' '));
    title.erase(title.find_last_not_of(' ') + 1);
    VectorPicture picture(kind, PLOT_WIDTH, PLOT_HEIGHT);
    const PlotLayout layout = layOutPlot(review, [&picture](const std::string& text, double size) {
        return picture.measure(text, size);
    });
    // Step 1. Paper, title and key.
    picture.rectangle(0, 0, PLOT_WIDTH, PLOT_HEIGHT, WHITE_PAPER);
    picture.text(PLOT_WIDTH / 2.0, 26, title, TITLE_SIZE, INK, TextAnchor::MIDDLE, true);
    drawLegend(picture, layout);
    // Step 2. Axes, curve, labels: the labels last, over everything.
    drawAxes(picture, layout);
    drawCurve(picture, layout);
    drawLabels(picture, layout);
    if (!picture.finish(bytes)) return false;
    if (kind == PictureKind::SVG) addSvgText(bytes, title, layout);
    return true;
}

} // namespace kelvo
