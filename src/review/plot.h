// The evaluation curve of a reviewed game: the value of each move played,
// from Black's side, over the plies; the solver's exact values drawn apart
// from the estimates; mistakes marked and labelled with their move. The
// same layout is drawn as a self-contained SVG and as a PNG image.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "review/game_review.h"

namespace kelvo {

// The plot's size in pixels (SVG user units).
constexpr int PLOT_WIDTH = 800;
constexpr int PLOT_HEIGHT = 420;

struct PlotPoint {
    int ply = 0;
    double blackDiscs = 0; // the value for Black
    bool exact = false;
    bool mistake = false;
    std::string label; // "23 c4 -8" for a mistake
    double x = 0, y = 0;
};

// Where everything goes: the frame, the scale (a multiple of 8 discs on
// either side of 0, at least 16) and every analysed ply's point.
struct PlotLayout {
    double left = 60, right = PLOT_WIDTH - 20, top = 40, bottom = PLOT_HEIGHT - 50;
    int plies = 1;
    int scale = 16;
    std::vector<PlotPoint> points;
    double xOf(double ply) const;
    double yOf(double discs) const;
};
PlotLayout layOutPlot(const GameReview& review);

std::string plotSvg(const GameReview& review, const std::string& title);
// The PNG file's bytes; false when they could not be made.
bool plotPng(const GameReview& review, const std::string& title, std::vector<uint8_t>& bytes);

} // namespace kelvo
