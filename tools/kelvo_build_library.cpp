// kelvo-build-library WTHOR_FOLDER SOLK.BIB
//
// Makes the opening library from the World Championship games of the
// WTHOR database: the openings the strongest field in the world played,
// with the continuation that scored best at every branch.
//
// Step 1. Every World Championship game that replays legally, in canonical
//         form, up to its first pass and at most 44 moves after F5 (the
//         library supplies no move after the 45th), goes into a tree of
//         openings. Each node counts its games and Black's points (2 a
//         win, 1 a draw).
// Step 2. The book holds the nodes reached by at least `threshold` games:
//         the smallest threshold whose lines fit the loader's limits (500
//         lines, 16000 bytes with one end byte a line).
// Step 3. At every node of the book the continuation the player to move
//         scored best with comes first: points of the mover over the games,
//         counted with four more games at 50 % so that a lucky pair of
//         games does not outweigh hundreds; ties to the most played, then
//         the lowest square. The other continuations follow, most played
//         first. Lines are written depth first in that order, so the first
//         line that begins with any position of the book goes on with the
//         chosen continuation -- the lookup takes the first matching line.
// Step 4. Where the book ends, a line goes on along the continuations that
//         at least two games share, chosen by the same rule, so the program
//         keeps playing real moves as long as two strong games agree.
//
// The same WTHOR files always give the same bytes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "database/wthor.h"
#include "game/game_record.h"
#include "library/opening_library.h"
#include "tool_options.h"

using namespace kelvo;

namespace {

constexpr const char* CHAMPIONSHIP = "World Championship";
constexpr int LINE_LIMIT = 44;     // moves 2..45 of a game
constexpr int EXTENSION_GAMES = 2; // Step 4
constexpr int64_t PRIOR_GAMES = 4; // Step 3: games at 50 % added to each count

struct Node {
    int64_t games = 0;
    int64_t blackPoints = 0;
    std::map<int, Node> children; // by canonical square
};

// Step 1. One game into the tree of openings.
void addGame(Node& root, const uint8_t* moves, int count, int blackPoints) {
    Node* node = &root;
    for (int i = 1; i < count && i <= LINE_LIMIT; ++i) {
        node = &node->children[moves[i]];
        ++node->games;
        node->blackPoints += blackPoints;
    }
}

bool buildTree(const WthorBase& base, Node& root) {
    for (const WthorGame& game : base.games) {
        if (game.tournament >= static_cast<int>(base.tournaments.size())) continue;
        if (base.tournaments[game.tournament] != CHAMPIONSHIP) continue;
        uint8_t moves[WTHOR_MOVES];
        int count = canonicalGame(game.moves, moves);
        if (count < 1) continue;
        // Lines hold no passes: keep the moves before the first one.
        for (int ply = 1; ply <= gameRecord.moveCount; ++ply) {
            if (gameRecord.moves[ply] == 0) {
                count = std::min(count, ply - 1);
                break;
            }
        }
        const int points = game.blackCount > 32 ? 2 : game.blackCount == 32 ? 1 : 0;
        addGame(root, moves, count, points);
    }
    return !root.children.empty();
}

// Points of the player who made the move into a node at `depth` moves
// after F5: Black makes the odd-numbered moves of the game, F5 being move 1.
int64_t moverPoints(const Node& node, int depth) {
    return depth % 2 == 0 ? node.blackPoints : 2 * node.games - node.blackPoints;
}

// Step 3: true when continuation a is preferred to b.
bool scoresBetter(int squareA, const Node& a, int squareB, const Node& b, int depth) {
    const int64_t left = (moverPoints(a, depth) + PRIOR_GAMES) * (b.games + PRIOR_GAMES);
    const int64_t right = (moverPoints(b, depth) + PRIOR_GAMES) * (a.games + PRIOR_GAMES);
    if (left != right) return left > right;
    if (a.games != b.games) return a.games > b.games;
    return squareA < squareB;
}

struct Book {
    std::vector<std::vector<int>> lines;
    int bytes = 0;
};

void emitLine(Book& book, const std::vector<int>& line) {
    book.lines.push_back(line);
    book.bytes += static_cast<int>(line.size()) + 1;
}

// The continuations of node reached by at least minimum games, the chosen
// one first.
std::vector<int> orderedChildren(const Node& node, int depth, int64_t minimum) {
    std::vector<int> squares;
    for (const auto& [square, child] : node.children) {
        if (child.games >= minimum) squares.push_back(square);
    }
    if (squares.empty()) return squares;
    size_t best = 0;
    for (size_t i = 1; i < squares.size(); ++i) {
        if (scoresBetter(squares[i], node.children.at(squares[i]), squares[best],
                         node.children.at(squares[best]), depth + 1))
            best = i;
    }
    const int chosen = squares[best];
    squares.erase(squares.begin() + static_cast<long>(best));
    std::stable_sort(squares.begin(), squares.end(), [&](int a, int b) {
        return node.children.at(a).games > node.children.at(b).games;
    });
    squares.insert(squares.begin(), chosen);
    return squares;
}

void emit(Book& book, const Node& node, std::vector<int>& path, int64_t threshold) {
    const int depth = static_cast<int>(path.size());
    const std::vector<int> next =
        depth < LINE_LIMIT ? orderedChildren(node, depth, threshold) : std::vector<int>{};
    if (next.empty()) {
        // Step 4. The book ends here: the line goes on while two games agree.
        std::vector<int> line = path;
        const Node* at = &node;
        while (static_cast<int>(line.size()) < LINE_LIMIT) {
            const std::vector<int> shared =
                orderedChildren(*at, static_cast<int>(line.size()), EXTENSION_GAMES);
            if (shared.empty()) break;
            line.push_back(shared.front());
            at = &at->children.at(shared.front());
        }
        emitLine(book, line);
        return;
    }
    for (const int square : next) {
        path.push_back(square);
        emit(book, node.children.at(square), path, threshold);
        path.pop_back();
    }
}

std::string squareName(int square) {
    return {static_cast<char>('A' + square % 10 - 1), static_cast<char>('0' + square / 10)};
}

} // namespace

const ToolHelp HELP = {"kelvo-build-library", "usage: kelvo-build-library WTHOR_FOLDER SOLK.BIB\n",
                       "\n"
                       "Makes the opening library from the World Championship games of the\n"
                       "WTHOR files in WTHOR_FOLDER; the same files always give the same bytes.\n"
                       "\n"
                       "  --help     show this text and exit\n"
                       "  --version  show the name and version and exit\n"};

int main(int argc, char** argv) {
    answerHelpOrVersion(argc, argv, HELP);
    if (argc != 3 || isOption(argv[1]) || isOption(argv[2])) usageError(HELP);
    WthorBase base;
    Node root;
    if (!readWthorBase(argv[1], base) || !buildTree(base, root)) {
        std::fprintf(stderr, "kelvo-build-library: cannot read the WTHOR games in %s\n", argv[1]);
        return 1;
    }
    // Step 2. The smallest threshold whose lines fit the loader's limits.
    Book book;
    int64_t threshold = EXTENSION_GAMES;
    for (;; ++threshold) {
        book = Book{};
        std::vector<int> path;
        emit(book, root, path, threshold);
        if (static_cast<int>(book.lines.size()) <= LIBRARY_MAX_LINES &&
            book.bytes <= LIBRARY_BYTE_LIMIT)
            break;
    }
    std::string text;
    for (const auto& line : book.lines) {
        for (const int square : line) text += squareName(square);
        text += '\n';
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) {
        std::fprintf(stderr, "kelvo-build-library: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("%zu lines, %d bytes, from positions of at least %lld games\n", book.lines.size(),
                book.bytes, static_cast<long long>(threshold));
    return 0;
}
