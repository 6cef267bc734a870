// The twin's ordering lists: one reply list per root move, the ply-2 list
// with the reply's killer first, the history list with its counts, and the
// move-to-front of the root list and of a reply list.
#include "twin.h"

namespace kelvo {

namespace twin {

// While root move k is on the board, in the first iteration only.
void buildReplyList(int k) {
    State& s = state;
    s.replyStart[k] = s.poolFree;
    for (int i = 0; s.emptyList[i] != 0; ++i) {
        const int square = s.emptyList[i];
        if (s.board[square] == EMPTY && canPlay(square, s.otherSide)) {
            s.replyPool[s.poolFree] = static_cast<uint8_t>(square);
            s.poolFree += 1;
        }
    }
    s.replyPool[s.poolFree] = 0;
    s.poolFree += 1;
}

// Empty squares, not only legal moves: the killer first when there is one.
uint8_t* buildPly2List(uint8_t* out, int poolIndex) {
    State& s = state;
    const int killer = s.replyKiller[poolIndex];
    int n = 0;
    if (killer != 0) out[n++] = static_cast<uint8_t>(killer);
    for (int i = 0; s.emptyList[i] != 0; ++i) {
        const int square = s.emptyList[i];
        if (s.board[square] == EMPTY && square != killer) out[n++] = static_cast<uint8_t>(square);
    }
    out[n] = 0;
    return out;
}

void rewardHistory(int square) {
    State& s = state;
    int i = 0;
    while (i < 64 && s.historyList[i] != square) ++i;
    if (i == 64) return; // never: every square searched was empty at the root
    const int h = s.historyCount[i] + 1;
    // The first entry stops gaining once it leads the second by 40.
    if (i == 0 && h > s.historyCount[1] + 40) {
        s.historyHeld += 1;
        return;
    }
    // Ahead of every entry with a smaller count; equal counts stay ahead.
    while (i > 0 && s.historyCount[i - 1] < h) {
        s.historyList[i] = s.historyList[i - 1];
        s.historyCount[i] = s.historyCount[i - 1];
        i -= 1;
    }
    s.historyList[i] = static_cast<uint8_t>(square);
    s.historyCount[i] = h;
    if (h > 99) {
        s.historyLowered += 1;
        for (int& count : s.historyCount) {
            count -= 40;
            if (count < 0) count = 0;
        }
    }
}

void promoteRootMove(int k) {
    State& s = state;
    const uint8_t move = s.rootMoves[k];
    const int start = s.replyStart[k];
    for (int j = k; j > 0; --j) {
        s.rootMoves[j] = s.rootMoves[j - 1];
        s.replyStart[j] = s.replyStart[j - 1];
    }
    s.rootMoves[0] = move;
    s.replyStart[0] = start;
}

void promoteReply(int start, int index) {
    State& s = state;
    const uint8_t reply = s.replyPool[index];
    const uint8_t killer = s.replyKiller[index];
    for (int j = index; j > start; --j) {
        s.replyPool[j] = s.replyPool[j - 1];
        s.replyKiller[j] = s.replyKiller[j - 1];
    }
    s.replyPool[start] = reply;
    s.replyKiller[start] = killer;
}

} // namespace twin

} // namespace kelvo
