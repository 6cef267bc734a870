// The plot as SVG: plain elements with inline attributes and no outside
// references, so that any browser shows the file on its own. Each analysed
// ply is one circle of class "point" (and "exact" or "estimate"); the
// estimates' line is dashed, the exact part solid and thicker.
#include <cstdio>
#include <sstream>

#include "review/plot.h"

namespace kelvo {

namespace {

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Text for XML: the five characters that must be escaped are.
std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default:
            // Control characters are not allowed in XML 1.0.
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') out.push_back(c);
        }
    }
    return out;
}

} // namespace

std::string plotSvg(const GameReview& review, const std::string& title) {
    const PlotLayout layout = layOutPlot(review);
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << PLOT_WIDTH << "\" height=\""
        << PLOT_HEIGHT << "\" viewBox=\"0 0 " << PLOT_WIDTH << " " << PLOT_HEIGHT
        << "\" font-family=\"sans-serif\" font-size=\"12\">\n"
        << "<title>" << escaped(title) << "</title>\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        << "<text x=\"" << PLOT_WIDTH / 2 << "\" y=\"22\" text-anchor=\"middle\" font-size=\"15\">"
        << escaped(title) << "</text>\n";
    // Step 1. The grid: every 8 discs across, every 10 plies down.
    for (int discs = -layout.scale; discs <= layout.scale; discs += 8) {
        const std::string y = number(layout.yOf(discs));
        out << "<line x1=\"" << number(layout.left) << "\" y1=\"" << y << "\" x2=\""
            << number(layout.right) << "\" y2=\"" << y << "\" stroke=\""
            << (discs == 0 ? "#555" : "#ddd") << "\"/>\n"
            << "<text x=\"" << number(layout.left - 6) << "\" y=\"" << number(layout.yOf(discs) + 4)
            << "\" text-anchor=\"end\">" << (discs > 0 ? "+" : "") << discs << "</text>\n";
    }
    for (int ply = 0; ply <= layout.plies; ply += 10) {
        const std::string x = number(layout.xOf(ply));
        out << "<line x1=\"" << x << "\" y1=\"" << number(layout.top) << "\" x2=\"" << x
            << "\" y2=\"" << number(layout.bottom) << "\" stroke=\"#ddd\"/>\n"
            << "<text x=\"" << x << "\" y=\"" << number(layout.bottom + 16)
            << "\" text-anchor=\"middle\">" << ply << "</text>\n";
    }
    out << "<rect x=\"" << number(layout.left) << "\" y=\"" << number(layout.top) << "\" width=\""
        << number(layout.right - layout.left) << "\" height=\""
        << number(layout.bottom - layout.top) << "\" fill=\"none\" stroke=\"#555\"/>\n";
    // Step 2. The axes' names and the key.
    out << "<text x=\"" << number((layout.left + layout.right) / 2) << "\" y=\""
        << number(layout.bottom + 34) << "\" text-anchor=\"middle\">move number (ply)</text>\n"
        << "<text transform=\"translate(16 " << number((layout.top + layout.bottom) / 2)
        << ") rotate(-90)\" text-anchor=\"middle\">discs for Black</text>\n"
        << "<text x=\"" << number(layout.right) << "\" y=\"" << number(layout.top - 6)
        << "\" text-anchor=\"end\" font-size=\"11\">"
        << "<tspan fill=\"#1f5fbf\">- - estimate</tspan>   "
        << "<tspan fill=\"#0a8a2a\">&#8212; exact</tspan>   "
        << "<tspan fill=\"#d01010\">&#9679; mistake</tspan></text>\n";
    // Step 3. The curve, segment by segment: a segment ending on an exact
    // value is drawn as exact.
    for (size_t i = 1; i < layout.points.size(); ++i) {
        const PlotPoint& a = layout.points[i - 1];
        const PlotPoint& b = layout.points[i];
        out << "<line x1=\"" << number(a.x) << "\" y1=\"" << number(a.y) << "\" x2=\""
            << number(b.x) << "\" y2=\"" << number(b.y) << "\" stroke=\""
            << (b.exact ? "#0a8a2a\" stroke-width=\"2.5\"/>\n"
                        : "#1f5fbf\" stroke-width=\"1.5\" stroke-dasharray=\"5 3\"/>\n");
    }
    // Step 4. The points, the mistakes larger, red and labelled.
    for (const PlotPoint& point : layout.points) {
        out << "<circle class=\"point " << (point.exact ? "exact" : "estimate")
            << (point.mistake ? " mistake" : "") << "\" cx=\"" << number(point.x) << "\" cy=\""
            << number(point.y) << "\" r=\"" << (point.mistake ? 5 : 2.5) << "\" fill=\""
            << (point.mistake ? "#d01010"
                : point.exact ? "#0a8a2a"
                              : "#1f5fbf")
            << "\"/>\n";
        if (point.mistake)
            out << "<text x=\"" << number(point.x + 6) << "\" y=\""
                << number(point.y + (point.blackDiscs >= 0 ? -7 : 15))
                << "\" fill=\"#d01010\" font-size=\"11\">" << escaped(point.label) << "</text>\n";
    }
    out << "</svg>\n";
    return out.str();
}

} // namespace kelvo
