// kelvo-build-database WTHOR_FOLDER SOLK.OVR PLAYER_NAMES_CPP
//
// Makes the games database from the WTHOR tournament games: 919 games in
// canonical form between the strongest players of the World Championship,
// and the table of their names that the program carries.
//
// Step 1. The players: the 19 who scored the most points in World
//         Championship games (2 a win, 1 a draw), ties to the lower WTHOR
//         index.
// Step 2. The games between two of them from over-the-board tournaments
//         (not the collections of internet, casual, blitz or study games)
//         that replay legally and were played out, each move sequence once. They are grouped
//         by tournament and year ("World Championship 1987").
// Step 3. Every World Championship first, then the other tournaments with
//         the most such games, until 919 games are reached, within 80
//         tournaments whose name and year fit in 29 characters.
// Step 4. The games in chronological order (year, tournament, WTHOR order);
//         the players numbered by how often they appear in them.
//
// The same WTHOR files always give the same bytes.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "database/database.h"
#include "database/wthor.h"
#include "game/board.h"
#include "game/game_record.h"
#include "platform/cp437.h"
#include "tool_options.h"

using namespace kelvo;

namespace {

constexpr const char* CHAMPIONSHIP = "World Championship";
constexpr int NAME_LIMIT = TOURNAMENT_NAME_SIZE - 3; // 29 characters, the list's column

struct ChosenGame {
    const WthorGame* game;
    std::string tournament; // CP437, "name year"
    uint8_t moves[WTHOR_MOVES];
};

// Collections of casual, internet, blitz and study games are no tournaments.
bool isTournament(const std::string& name) {
    for (const char* word :
         {"Parties", "Diverses", "Internet", "Etudes", "Blitz", "Stage", "Thématique"}) {
        if (name.find(word) != std::string::npos) return false;
    }
    return true;
}

// A game played out to its end: neither side can move on the board the
// replay left, and the recorded count is Black's discs there with the empty
// squares given to the winner. A game stopped by resignation or on time
// carries a count that its moves never reached.
bool playedOut(int blackCount) {
    if (countLegalMoves(BLACK) != 0 || countLegalMoves(WHITE) != 0) return false;
    int black = 0;
    int white = 0;
    for (int square = 11; square <= 88; ++square) {
        if (currentBoard[square] == BLACK) ++black;
        if (currentBoard[square] == WHITE) ++white;
    }
    const int empty = 64 - black - white;
    const int finalCount = black > white ? black + empty : black < white ? black : 32;
    return blackCount == finalCount;
}

int blackPoints(const WthorGame& game) {
    return game.blackCount > 32 ? 2 : game.blackCount == 32 ? 1 : 0;
}

// Step 1. The 19 players with the most World Championship points.
std::vector<int> strongestPlayers(const WthorBase& base) {
    std::map<int, int> points;
    for (const WthorGame& game : base.games) {
        if (game.tournament >= static_cast<int>(base.tournaments.size())) continue;
        if (base.tournaments[game.tournament] != CHAMPIONSHIP) continue;
        if (game.black == 0 || game.white == 0 || game.black == game.white) continue;
        const int known = static_cast<int>(base.players.size());
        if (game.black >= known || game.white >= known) continue;
        points[game.black] += blackPoints(game);
        points[game.white] += 2 - blackPoints(game);
    }
    std::vector<std::pair<int, int>> ranked; // (-points, player)
    for (const auto& [player, score] : points) ranked.push_back({-score, player});
    std::sort(ranked.begin(), ranked.end());
    std::vector<int> players;
    for (size_t i = 0; i < ranked.size() && players.size() < PLAYER_COUNT - 1; ++i)
        players.push_back(ranked[i].second);
    return players;
}

struct Slot {
    std::string name; // CP437
    int year;
    bool championship;
    std::vector<ChosenGame> games;
};

// Step 2: the slots in chronological order of their first game.
std::vector<Slot> candidateSlots(const WthorBase& base, const std::vector<int>& players) {
    const std::set<int> named(players.begin(), players.end());
    std::map<std::pair<int, std::string>, size_t> slotOf;
    std::vector<Slot> slots;
    // The games already taken, by their moves (as bytes in a string: a set
    // of byte vectors makes GCC 12 warn falsely about its comparison).
    std::set<std::string> seen;
    for (const WthorGame& game : base.games) {
        if (game.tournament >= static_cast<int>(base.tournaments.size())) continue;
        const std::string& name = base.tournaments[game.tournament];
        if (!isTournament(name) || game.black == game.white) continue;
        if (!named.count(game.black) || !named.count(game.white)) continue;
        const std::string title = utf8ToCp437(name + " " + std::to_string(game.year));
        if (static_cast<int>(title.size()) > NAME_LIMIT) continue;
        ChosenGame chosen{&game, title, {}};
        if (canonicalGame(game.moves, chosen.moves) < 0 || !playedOut(game.blackCount)) continue;
        if (!seen.insert(std::string(chosen.moves, chosen.moves + WTHOR_MOVES)).second) continue;
        const auto key = std::make_pair(game.year, title);
        if (!slotOf.count(key)) {
            slotOf[key] = slots.size();
            slots.push_back(Slot{title, game.year, name == CHAMPIONSHIP, {}});
        }
        slots[slotOf[key]].games.push_back(chosen);
    }
    return slots;
}

// Step 3. The World Championships, then the tournaments with the most
// games, up to 919 games.
std::vector<ChosenGame> chooseGames(std::vector<Slot> slots) {
    std::stable_sort(slots.begin(), slots.end(), [](const Slot& a, const Slot& b) {
        if (a.championship != b.championship) return a.championship;
        if (a.championship) return a.year < b.year;
        if (a.games.size() != b.games.size()) return a.games.size() > b.games.size();
        if (a.year != b.year) return a.year < b.year;
        return a.name < b.name;
    });
    std::vector<ChosenGame> chosen;
    for (size_t s = 0; s < slots.size() && s < TOURNAMENT_COUNT; ++s) {
        for (const ChosenGame& game : slots[s].games) {
            if (static_cast<int>(chosen.size()) == DATABASE_GAMES) break;
            chosen.push_back(game);
        }
    }
    // Step 4. The chosen games in chronological order.
    std::stable_sort(chosen.begin(), chosen.end(), [](const ChosenGame& a, const ChosenGame& b) {
        if (a.game->year != b.game->year) return a.game->year < b.game->year;
        if (a.tournament != b.tournament) return a.tournament < b.tournament;
        return a.game->number < b.game->number;
    });
    return chosen;
}

std::vector<int> playerTable(const std::vector<ChosenGame>& games) {
    std::map<int, int> appearances;
    for (const ChosenGame& chosen : games) {
        ++appearances[chosen.game->black];
        ++appearances[chosen.game->white];
    }
    std::vector<std::pair<int, int>> ranked;
    for (const auto& [player, count] : appearances) ranked.push_back({-count, player});
    std::sort(ranked.begin(), ranked.end());
    std::vector<int> table{0};
    for (size_t i = 0; i < ranked.size() && table.size() < PLAYER_COUNT; ++i)
        table.push_back(ranked[i].second);
    return table;
}

void put16(std::vector<uint8_t>& bytes, size_t offset, int value) {
    bytes[offset] = static_cast<uint8_t>(value & 0xFF);
    bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

std::vector<uint8_t> databaseBytes(const std::vector<ChosenGame>& games,
                                   const std::vector<int>& table) {
    std::vector<uint8_t> bytes(DATABASE_FILE_SIZE, 0);
    std::vector<std::string> tournaments;
    const size_t recordsAt = static_cast<size_t>(TOURNAMENT_COUNT) * TOURNAMENT_NAME_SIZE;
    for (size_t i = 0; i < games.size(); ++i) {
        const ChosenGame& chosen = games[i];
        auto slot = std::find(tournaments.begin(), tournaments.end(), chosen.tournament);
        if (slot == tournaments.end()) {
            std::copy(chosen.tournament.begin(), chosen.tournament.end(),
                      bytes.begin() + static_cast<long>(tournaments.size()) * TOURNAMENT_NAME_SIZE);
            slot = tournaments.insert(tournaments.end(), chosen.tournament);
        }
        const auto playerIndex = [&](int player) {
            const auto at = std::find(table.begin(), table.end(), player);
            return at == table.end() ? 0 : static_cast<int>(at - table.begin());
        };
        const size_t at = recordsAt + i * DATABASE_RECORD_SIZE;
        put16(bytes, at, static_cast<int>(slot - tournaments.begin()));
        bytes[at + 2] = static_cast<uint8_t>(chosen.game->blackCount);
        put16(bytes, at + 4, playerIndex(chosen.game->black));
        put16(bytes, at + 6, playerIndex(chosen.game->white));
        std::copy(chosen.moves, chosen.moves + WTHOR_MOVES,
                  bytes.begin() + static_cast<long>(at) + 8);
    }
    return bytes;
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    return out + "\"";
}

std::string playerNamesSource(const WthorBase& base, const std::vector<int>& table) {
    std::string text =
        "// The players of the games database: entry 0 stands for a game without a\n"
        "// recorded name, entries 1..19 are the players who appear most in its games.\n"
        "// Written by kelvo-build-database together with data/SOLK.OVR, whose records\n"
        "// refer to these entries: rebuild the two together rather than edit this.\n"
        "#include \"database/database.h\"\n"
        "\n"
        "namespace kelvo {\n"
        "\n"
        "const char* const playerNames[PLAYER_COUNT] = {\n";
    for (int i = 0; i < PLAYER_COUNT; ++i) {
        const int player = i < static_cast<int>(table.size()) ? table[i] : 0;
        const std::string name = i == 0 ? "???" : base.players[player];
        text += "    playerNameCp437(" + std::to_string(i) + ", " + quoted(name) + "),\n";
    }
    return text + "};\n\n} // namespace kelvo\n";
}

bool writeFile(const std::string& path, const void* bytes, size_t count) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(count));
    return static_cast<bool>(out);
}

} // namespace

const ToolHelp HELP = {"kelvo-build-database",
                       "usage: kelvo-build-database WTHOR_FOLDER SOLK.OVR PLAYER_NAMES_CPP\n",
                       "\n"
                       "Makes the games database and the table of its players' names from the\n"
                       "WTHOR files in WTHOR_FOLDER; the same files always give the same bytes.\n"
                       "\n"
                       "  --help     show this text and exit\n"
                       "  --version  show the name and version and exit\n"};

int main(int argc, char** argv) {
    answerHelpOrVersion(argc, argv, HELP);
    if (argc != 4 || isOption(argv[1]) || isOption(argv[2]) || isOption(argv[3])) usageError(HELP);
    WthorBase base;
    if (!readWthorBase(argv[1], base)) {
        std::fprintf(stderr, "kelvo-build-database: cannot read the WTHOR files in %s\n", argv[1]);
        return 1;
    }
    const std::vector<int> players = strongestPlayers(base);
    const std::vector<ChosenGame> games = chooseGames(candidateSlots(base, players));
    if (static_cast<int>(games.size()) != DATABASE_GAMES) {
        std::fprintf(stderr, "kelvo-build-database: only %zu games found\n", games.size());
        return 1;
    }
    const std::vector<int> table = playerTable(games);
    const std::vector<uint8_t> bytes = databaseBytes(games, table);
    const std::string source = playerNamesSource(base, table);
    if (!writeFile(argv[2], bytes.data(), bytes.size()) ||
        !writeFile(argv[3], source.data(), source.size())) {
        std::fprintf(stderr, "kelvo-build-database: cannot write the output files\n");
        return 1;
    }
    std::set<std::string> tournaments;
    for (const ChosenGame& chosen : games) tournaments.insert(chosen.tournament);
    std::printf("%d games from %zu tournaments between %zu players\n", DATABASE_GAMES,
                tournaments.size(), table.size() - 1);
    return 0;
}
