// kelvo-eval-fit [--every K] [--depths LIST] [--data FILE] WTHOR_FOLDER
//
// Measures how the game engine's midgame evaluations foretell the final
// disc difference, and fits the linear conversion the protocol uses
// (src/protocol/eval_scale.cpp, docs/evaluation-in-discs.md).
//
// Step 1. The positions: every K-th game of the WTHOR files (in the order
//         of their names), at 24 empty squares -- after 36 disc moves --
//         where the record stores Black's disc count with perfect play
//         (byte 7, empty squares to the winner). Games that end sooner, or
//         whose side to move has no move there, are left out.
// Step 2. Each position ranked by the engine's evaluation for the side to
//         move, to each depth of LIST; the best move's value is the
//         evaluation, the perfect-play result for the side to move
//         (2 x count - 64, turned for White) the truth.
// Step 3. Least squares: discs = a x value + b, on all depths together and
//         on each depth alone; for each, the mean error, its root mean
//         square and the share of results whose sign the evaluation gets;
//         the table of the depths' fits as eval_scale.cpp holds it, and at
//         the deepest depth the mean result of the positions in each bin of
//         four discs of the fitted evaluation.
// The same files and options always give the same figures (the engine's
// searches do not depend on the clock).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/driver.h"
#include "files/settings.h"
#include "game/game_record.h"
#include "interchange/wthor_file.h"
#include "protocol/midgame_search.h"
#include "protocol/positions.h"
#include "tool_options.h"

using namespace kelvo;

namespace {

constexpr int DISC_MOVES_BEFORE = 36; // 60 - 24

const ToolHelp HELP = {
    "kelvo-eval-fit",
    "usage: kelvo-eval-fit [--every K] [--depths LIST] [--data FILE] WTHOR_FOLDER\n",
    "\n"
    "Fits the conversion of the engine's midgame evaluations to discs on the\n"
    "WTHOR games' positions at 24 empty squares, whose perfect-play result the\n"
    "records store, and prints the fit and its error.\n"
    "\n"
    "  --every K     every K-th game (default 20)\n"
    "  --depths LIST the search depths, e.g. 4,6,8 (default 2,3,4,5,6,7,8,9,10)\n"
    "  --data FILE   also write every position's evaluations and result (CSV)\n"
    "  --help        show this text and exit\n"
    "  --version     show the name and version and exit\n"};

struct Sample {
    std::string game;        // "WTH_1999.wtb:12"
    int truth = 0;           // the perfect-play result for the side to move
    std::vector<int> values; // one per depth
};

struct Fit {
    double slope = 0, offset = 0;
    double meanError = 0, rootMeanSquare = 0, signAgrees = 0;
    size_t count = 0;
};

Fit fitLine(const std::vector<std::pair<double, double>>& points) {
    Fit fit;
    fit.count = points.size();
    if (points.empty()) return fit;
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const auto& [x, y] : points) {
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const double n = static_cast<double>(points.size());
    const double denominator = n * sxx - sx * sx;
    fit.slope = denominator != 0 ? (n * sxy - sx * sy) / denominator : 0;
    fit.offset = (sy - fit.slope * sx) / n;
    double absolute = 0, square = 0, agree = 0;
    for (const auto& [x, y] : points) {
        const double predicted = fit.slope * x + fit.offset;
        absolute += std::fabs(predicted - y);
        square += (predicted - y) * (predicted - y);
        agree += (predicted > 0) == (y > 0) || (y == 0 && std::fabs(predicted) < 1);
    }
    fit.meanError = absolute / n;
    fit.rootMeanSquare = std::sqrt(square / n);
    fit.signAgrees = agree / n;
    return fit;
}

void printFit(const char* what, const Fit& fit) {
    std::printf("%-10s positions %5zu  discs = %.6f x value %+.4f  mean error %.2f  rms %.2f  "
                "sign %.1f %%\n",
                what, fit.count, fit.slope, fit.offset, fit.meanError, fit.rootMeanSquare,
                100 * fit.signAgrees);
}

std::vector<int> parseDepths(const std::string& text) {
    std::vector<int> depths;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        char* end = nullptr;
        const long depth = std::strtol(item.c_str(), &end, 10);
        if (item.empty() || *end != 0 || depth < SHALLOWEST_MIDGAME_DEPTH ||
            depth > DEEPEST_MIDGAME_DEPTH)
            usageError(HELP, "--depths takes depths from 2 to 20, separated by commas");
        depths.push_back(static_cast<int>(depth));
    }
    if (depths.empty()) usageError(HELP, "--depths takes at least one depth");
    return depths;
}

} // namespace

int main(int argc, char** argv) {
    answerHelpOrVersion(argc, argv, HELP);
    long every = 20;
    std::vector<int> depths = {2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::string dataPath, folder;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--every" && i + 1 < argc) {
            char* end = nullptr;
            every = std::strtol(argv[++i], &end, 10);
            if (*end != 0 || every < 1) usageError(HELP, "--every takes a number from 1 on");
        } else if (argument == "--depths" && i + 1 < argc) {
            depths = parseDepths(argv[++i]);
        } else if (argument == "--data" && i + 1 < argc) {
            dataPath = argv[++i];
        } else if (!isOption(argv[i]) && folder.empty()) {
            folder = argument;
        } else {
            usageError(HELP, isOption(argv[i]) ? "unknown option or missing value: " + argument
                                               : "one WTHOR_FOLDER only");
        }
    }
    if (folder.empty()) usageError(HELP, "no WTHOR_FOLDER given");

    // Step 1. The positions.
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > 4 && name.substr(name.size() - 4) == ".wtb")
            files.push_back(entry.path());
    }
    if (error || files.empty()) {
        std::fprintf(stderr, "kelvo-eval-fit: no .wtb files in %s\n", folder.c_str());
        return 1;
    }
    std::sort(files.begin(), files.end());
    resetSettings();
    resetGameState();
    resetEngineState();
    std::vector<Sample> samples;
    long seen = 0;
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        WthorReader reader(in);
        PortableGame game;
        long index = 0;
        while (reader.next(game)) {
            ++index;
            if (seen++ % every != 0 || !game.perfectBlack) continue;
            size_t plies = 0;
            int discMoves = 0;
            while (plies < game.plies.size() && discMoves < DISC_MOVES_BEFORE)
                discMoves += game.plies[plies++] != 0;
            if (discMoves < DISC_MOVES_BEFORE) continue;
            const Position position = positionAfter(game, plies);
            if (emptySquares(position.board) != WTHOR_PERFECT_DEPTH ||
                countMoves(position.board, position.side) == 0)
                continue;
            Sample sample;
            sample.game =
                std::filesystem::path(file).filename().string() + ":" + std::to_string(index);
            const int black = 2 * *game.perfectBlack - 64;
            sample.truth = position.side == BLACK ? black : -black;
            // Step 2. The evaluations.
            for (const int depth : depths) {
                int best = 0;
                rankMoves(position, depth, 1, nullptr,
                          [&](int, const std::vector<RankedEvaluation>& ranking, uint64_t) {
                              best = ranking.front().value;
                          });
                sample.values.push_back(best);
            }
            samples.push_back(sample);
        }
        if (reader.failed())
            std::fprintf(stderr, "kelvo-eval-fit: %s: %s: %s (the games before it are used)\n",
                         file.c_str(), reader.error().where().c_str(), reader.error().what.c_str());
    }

    // Step 3. The fits.
    std::vector<std::pair<double, double>> all;
    std::map<int, std::vector<std::pair<double, double>>> byDepth;
    for (const Sample& sample : samples) {
        for (size_t d = 0; d < depths.size(); ++d) {
            all.push_back(
                {static_cast<double>(sample.values[d]), static_cast<double>(sample.truth)});
            byDepth[depths[d]].push_back(all.back());
        }
    }
    std::printf("games %ld, every %ld-th, positions %zu\n", seen, every, samples.size());
    printFit("all", fitLine(all));
    for (const auto& [depth, points] : byDepth) {
        char what[16];
        std::snprintf(what, sizeof what, "depth %d", depth);
        printFit(what, fitLine(points));
    }
    const Fit pooled = fitLine(all);
    for (const auto& [depth, points] : byDepth) {
        double absolute = 0, square = 0;
        for (const auto& [x, y] : points) {
            const double e = pooled.slope * x + pooled.offset - y;
            absolute += std::fabs(e);
            square += e * e;
        }
        std::printf("pooled fit at depth %2d: mean error %.2f  rms %.2f\n", depth,
                    absolute / static_cast<double>(points.size()),
                    std::sqrt(square / static_cast<double>(points.size())));
    }
    std::printf("\nthe table of eval_scale.cpp:\n");
    for (const auto& [depth, points] : byDepth) {
        const Fit fit = fitLine(points);
        std::printf("    {%.6f, %.4f}, // depth %d\n", fit.slope, fit.offset, depth);
    }
    const int deepest = depths.back();
    const Fit last = fitLine(byDepth[deepest]);
    std::map<int, std::pair<int, double>> bins;
    for (const auto& [x, y] : byDepth[deepest]) {
        const int bin = static_cast<int>(std::floor((last.slope * x + last.offset) / 4)) * 4;
        bins[bin].first += 1;
        bins[bin].second += y;
    }
    std::printf("\nat depth %d: fitted discs (bin of 4), positions, mean result\n", deepest);
    for (const auto& [bin, tally] : bins)
        std::printf("    %+4d..%+4d  %5d  %+6.1f\n", bin, bin + 4, tally.first,
                    tally.second / tally.first);
    if (!dataPath.empty()) {
        std::ofstream out(dataPath);
        out << "game,truth";
        for (const int depth : depths) out << ",depth" << depth;
        out << "\n";
        for (const Sample& sample : samples) {
            out << sample.game << "," << sample.truth;
            for (const int value : sample.values) out << "," << value;
            out << "\n";
        }
    }
    return 0;
}
