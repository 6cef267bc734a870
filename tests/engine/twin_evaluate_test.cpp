// The engine's evaluatePosition against the twin's: after a fixed number
// of ranking iterations, the same moves in the same order with the same
// scores, the same number of nodes and the same reply lists and killers.
#include <gtest/gtest.h>

#include <random>

#include "engine/driver.h"
#include "files/settings.h"
#include "twin_compare.h"

namespace kelvo {

namespace {

using TwinEvaluate = EngineTest;

TEST_F(TwinEvaluate, RandomPositionsRankedAlike) {
    struct Case {
        int empties, positions, depthCap, coefPosition, coefMobility, coefDiscs;
    };
    const Case cases[] = {
        {56, 3, 5, 10, 10, 10}, {46, 4, 5, 10, 10, 10}, {38, 4, 6, 5, 20, 5},
        {30, 4, 5, 10, 10, 10}, {24, 4, 6, 20, 13, 9},  {20, 4, 6, 10, 10, 10},
    };
    std::mt19937 rng(99);
    for (const Case& c : cases) {
        settings.coefPosition = static_cast<int16_t>(c.coefPosition);
        settings.coefMobility = static_cast<int16_t>(c.coefMobility);
        settings.coefDiscs = static_cast<int16_t>(c.coefDiscs);
        for (int i = 0; i < c.positions; ++i) {
            Position position;
            while (!randomPosition(rng, c.empties, position)) {
            }
            compareEvaluatePosition(position, c.depthCap);
        }
    }
}

} // namespace

} // namespace kelvo
