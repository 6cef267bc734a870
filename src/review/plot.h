// The evaluation curve of a reviewed game: the value of each move played,
// from Black's side, over the plies; the solver's exact values drawn apart
// from the estimates; each side's mistakes marked in its own colour and
// labelled with ply, move and loss, every label placed clear of the others
// and of the curve's points (joined to its point by a leader line when it
// had to move away). One drawing makes the SVG document and the PNG image.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/vector_picture.h"
#include "review/game_review.h"

namespace kelvo {

// The picture's size in pixels (SVG user units).
constexpr int PLOT_WIDTH = 880;
constexpr int PLOT_HEIGHT = 480;

struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
    // Whether the two share more than an edge.
    bool overlaps(const Box& other) const;
    bool contains(const Box& other) const;
};

struct PlotPoint {
    int ply = 0;
    double blackDiscs = 0; // the value for Black
    bool exact = false;
    bool mistake = false;
    Colour side = BLACK; // who played the move
    double x = 0, y = 0, radius = 0;
    Box box() const;
};

struct PlotLabel {
    size_t point = 0;    // the mistake's point in PlotLayout::points
    std::string text;    // "45 h6 −14": ply, move, loss
    Box box;             // the text with its padding
    bool leader = false; // away from its point: a line joins them
};

// Where everything goes: the frame of the curve, the vertical axis (from
// -scale to +scale discs in steps of `step`: symmetric, fitted to the
// values, a round step), every analysed ply's point, the mistakes' labels,
// and the two notes inside the frame that say whose lead is up and down.
struct PlotLayout {
    Box frame;
    int plies = 1;
    int plyStep = 10;
    double scale = 10, step = 5;
    std::vector<PlotPoint> points;
    std::vector<PlotLabel> labels;
    Box upNote, downNote;
    double xOf(double ply) const;
    double yOf(double discs) const;
};

// How wide and high text is at a size in pixels, as it will be drawn.
using TextMeasure = std::function<TextSize(const std::string& text, double size)>;

// The text sizes of the plot: labels, notes, ticks, legend.
constexpr double LABEL_SIZE = 11;
constexpr double NOTE_SIZE = 10;

PlotLayout layOutPlot(const GameReview& review, const TextMeasure& measure);
// The layout with the picture's own font, as drawPlot makes it.
PlotLayout layOutPlot(const GameReview& review);

// The plot under `title` as an SVG document (with the title and a text
// description of the mistakes for readers that cannot see it) or a PNG
// image; false when it could not be made.
bool drawPlot(const GameReview& review, const std::string& title, PictureKind kind,
              std::vector<uint8_t>& bytes);

} // namespace kelvo
