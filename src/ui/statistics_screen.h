// The database screen: which moves the tournament games played next from
// the position on the board, how often and with what result, and the list
// of the matching games.
#pragma once

#include <cstdint>

namespace kelvo {

extern int16_t moveGames[89];
extern int16_t movePoints[89];
extern int16_t matchingGames;
extern int firstShown, lastShown;

void databaseCommand();
void drawDatabaseFrame(bool withSubtitle);
void showStatistics();
int mostPlayedMove();
void showMoveLine(int line, int square, int games, int points);
int statisticsStep();
void showGameList();
void showGamePage(const int* list, int count);
// 78 characters, printed from column 2; the buffer is shared.
const char* formatGameLine(int index);

} // namespace kelvo
