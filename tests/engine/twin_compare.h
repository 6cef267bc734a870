// Running the engine and the twin on the same position and comparing what
// the search leaves behind: the move and the expected reply, the node
// count, the solvers' verdict and score, and the ordering lists (root
// moves, reply lists with their killers, history).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine_fixture.h"
#include "twin.h"

namespace kelvo {

// The coefficients of settings, as the twin takes them.
twin::Coefficients currentCoefficients();

// chooseMove by both, on the game's side (position.side is the program's
// colour); depthCap as twin::chooseMove's. Reports each difference and
// returns the twin's choice.
twin::Choice compareChooseMove(const Position& position, int depthCap);

// evaluatePosition by both for position.side, iterations up to depthCap.
void compareEvaluatePosition(const Position& position, int depthCap);

// The search's lists, engine against twin, for a failure message.
::testing::AssertionResult sameLists();

// "X" black, "O" white, "-" empty, then the side to move: an OBF line.
std::string positionText(const Position& position);

} // namespace kelvo
