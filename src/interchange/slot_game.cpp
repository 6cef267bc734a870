// Games in and out of slots. The game's slot conversion works on the game
// in memory (the game record, the settings, the level-9 clock); each call
// here keeps what the game held and puts it back after.
#include "interchange/slot_game.h"

#include <cstring>

#include "files/settings.h"
#include "game/game_record.h"
#include "game/game_slot.h"
#include "game/turns.h"
#include "interchange/text_encoding.h"

namespace kelvo {

namespace {

constexpr int TWO_PLAYERS = 1;
constexpr int16_t FULL_LEVEL9_CLOCK = 300;

// The game's state that the slot conversion reads and writes, kept for the
// lifetime of this object.
class GameInMemoryKept {
  public:
    GameInMemoryKept()
        : record_(gameRecord), board_(currentBoard), side_(sideToMove), expected_(expectedReply),
          clock_(level9Clock), settings_(settings) {}
    ~GameInMemoryKept() {
        gameRecord = record_;
        currentBoard = board_;
        sideToMove = side_;
        expectedReply = expected_;
        level9Clock = clock_;
        settings = settings_;
    }
    GameInMemoryKept(const GameInMemoryKept&) = delete;
    GameInMemoryKept& operator=(const GameInMemoryKept&) = delete;

  private:
    GameRecord record_;
    Board board_;
    Colour side_;
    int expected_;
    int16_t clock_;
    Settings settings_;
};

} // namespace

std::string slotName(int slot) {
    if (slot < 0 || slot >= GAME_SLOT_COUNT) return "???";
    char name[8];
    std::snprintf(name, sizeof name, "%c%02d", 'A' + slot / 20, slot % 20);
    return name;
}

int slotOfName(std::string_view name) {
    if (name.size() != 3) return -1;
    const char page = static_cast<char>(name[0] & ~0x20);
    if (page < 'A' || page > 'Y' || name[1] < '0' || name[1] > '1' || name[2] < '0' ||
        name[2] > '9')
        return -1;
    const int row = (name[1] - '0') * 10 + (name[2] - '0');
    return row < 20 ? (page - 'A') * 20 + row : -1;
}

SlotState slotState(const uint8_t record[GAME_RECORD_SIZE]) {
    bool zero = true;
    for (int i = 0; i < GAME_RECORD_SIZE && zero; ++i) zero = record[i] == 0;
    if (zero) return SlotState::EMPTY;
    return isSoundGameRecord(record) ? SlotState::GAME : SlotState::DAMAGED;
}

std::string slotToGame(const uint8_t record[GAME_RECORD_SIZE], PortableGame& game) {
    if (slotState(record) == SlotState::EMPTY) return "the slot is empty";
    GameInMemoryKept kept;
    if (!recordToGame(record)) return "the slot does not hold a game the program can read";
    // The border ring of the game's start board is whatever it held
    // before; the record gives the 64 squares.
    game = newPortableGame();
    for (int square = 11; square <= 88; ++square) {
        if (isPlayingSquare(square)) game.start[square] = gameRecord.startBoard[square];
    }
    game.startSide = gameRecord.startSide;
    // A start other than the initial position is a set-up one, whatever
    // the record's flag says.
    game.setUp = gameRecord.setUpPosition != 0 || !isInitialPosition(game.start, game.startSide);
    Replay replay(game.start, game.startSide);
    for (int ply = 1; ply <= gameRecord.moveCount; ++ply) {
        const int square = gameRecord.moves[ply];
        const std::string problem = square == 0 ? replay.pass() : replay.move(square, false);
        if (!problem.empty()) return "the slot's game has " + problem;
    }
    game.plies = replay.plies();
    game.title = titleText(record, GAME_TITLE_LENGTH);
    playersOfTitle(game.title, game.black, game.white);
    return "";
}

std::string eventAndYear(const PortableGame& game) {
    std::string when = game.event;
    const std::string year = game.year != 0 ? std::to_string(game.year) : "";
    if (!year.empty() && when.find(year) == std::string::npos)
        when += (when.empty() ? "" : " ") + year;
    return when;
}

std::string gameTitle(const PortableGame& game) {
    if (!game.title.empty()) return game.title;
    // The event and its year follow the players; a year alone says too
    // little to be a title.
    const bool named = !game.black.empty() || !game.white.empty();
    if (!named && game.event.empty()) return "";
    std::string title;
    if (named)
        title = (game.black.empty() ? "?" : game.black) + " - " +
                (game.white.empty() ? "?" : game.white);
    const std::string when = eventAndYear(game);
    if (!when.empty()) title += (title.empty() ? "" : ", ") + when;
    return title;
}

SlotRecord gameToSlot(const PortableGame& game, uint8_t record[GAME_RECORD_SIZE]) {
    SlotRecord result;
    if (game.plies.size() > static_cast<size_t>(MAX_PLIES)) {
        result.error = std::to_string(game.plies.size()) + " plies, passes counted: a slot holds " +
                       std::to_string(MAX_PLIES);
        return result;
    }
    GameInMemoryKept kept;
    // Step 1. The game record, as if the game had been played here.
    uint8_t unused[100];
    setUpInitialPosition(gameRecord.startBoard, unused);
    for (int square = 11; square <= 88; ++square) {
        if (isPlayingSquare(square)) gameRecord.startBoard[square] = game.start[square];
    }
    gameRecord.startSide = game.startSide;
    std::memset(gameRecord.moves, 0, sizeof gameRecord.moves);
    for (size_t i = 0; i < game.plies.size(); ++i) gameRecord.moves[i + 1] = game.plies[i];
    gameRecord.moveCount = static_cast<int16_t>(game.plies.size());
    gameRecord.setUpPosition = game.setUp || !isInitialPosition(game.start, game.startSide);
    expectedReply = 0;
    level9Clock = FULL_LEVEL9_CLOCK;
    settings.level = Settings{}.level;
    settings.playMode = TWO_PLAYERS;
    replayGame();

    // Step 2. The record, under its title.
    std::memset(record, 0, GAME_RECORD_SIZE);
    gameToRecord(record);
    const TitleBytes title = titleBytes(gameTitle(game));
    std::memcpy(record, title.bytes.data(), title.bytes.size());
    result.titleCut = title.cut;
    result.titleReplaced = title.replaced;
    return result;
}

} // namespace kelvo
