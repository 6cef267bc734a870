// The web backend. The page's glue (web/page.js) owns the canvas, the text
// mirror, the keyboard and mouse listeners, the beep and the kept folder;
// this side decides what is shown and when, keeps the input queues and
// turns waiting into yielding to the browser (the build's ASYNCIFY lets a
// call into the page return later, while the browser runs).
//
// The page calls in through the kelvo_web_* functions at the end, only
// while the program is yielded, so the queues need no locking and what
// window.kelvo.screen() reads is always the screen last presented. The
// text mirror is brought up to date at every wait for input.
#include "platform/web.h"

#include <algorithm>
#include <deque>
#include <emscripten.h>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/web_folder.h"
#include "platform/web_keys.h"

namespace kelvo {

namespace {

// --- the page's side ---------------------------------------------------------

// clang-format off
EM_JS(void, pageShowPicture, (const uint8_t* rgba, int width, int height), {
    Module.kelvoPage.showPicture(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});
EM_JS(void, pageShowRow, (int row, const char* text), {
    Module.kelvoPage.showRow(row, UTF8ToString(text));
});
EM_JS(void, pageBell, (), { Module.kelvoPage.bell(); });
EM_JS(void, pageShowPointer, (int on), { Module.kelvoPage.showPointer(on != 0); });
EM_JS(void, pageEnded, (), { Module.kelvoPage.ended(); });
EM_JS(void, pageImported, (const char* answer), {
    Module.kelvoPage.imported(UTF8ToString(answer));
});
// Resolves at the next key or click the page hands in, or after the time.
EM_ASYNC_JS(void, pageWaitForEvent, (int milliseconds), {
    await Module.kelvoPage.waitForEvent(milliseconds);
});
// Lets the browser run its pending tasks (input, painting) and comes back.
EM_ASYNC_JS(void, pageYield, (), { await Module.kelvoPage.yieldBriefly(); });
// Writes the folder back to IndexedDB and resolves when it is stored.
EM_ASYNC_JS(void, pageWriteBackFolder, (), { await Module.kelvoPage.writeBackFolder(); });
// clang-format on

// A search gives the browser a moment once this much time has passed
// since the last one: often enough to repaint and to hear Escape, seldom
// enough to cost the search little.
constexpr double YIELD_INTERVAL_MILLISECONDS = 100;

struct MouseState {
    int x = 0, y = 0, buttons = 0;
};

class WebBackend : public Backend {
  public:
    bool start() {
        if (!folder_.enter()) return false;
        folder_.markWritten();
        consoleGrid().markAllDirty();
        lastYield_ = emscripten_get_now();
        return true;
    }

    // The console is drawn on the canvas when the graphics are closed.
    bool consoleAvailable() override { return true; }
    void bell() override { pageBell(); }

    // The canvas offers both modes of a VGA.
    Adapter adapter() override { return Adapter::VGA; }
    bool openGraphics(Adapter) override {
        shownGeneration_ = UINT64_MAX;
        return true;
    }
    void closeGraphics() override {
        // The console comes back wholly: it is drawn again.
        consoleGrid().markAllDirty();
        textPictureStale_ = true;
    }

    bool pollKey(uint8_t& ascii, uint8_t& scan) override {
        // A search polls without waiting; it lets the browser in now and
        // then so the page repaints and Escape or a right click reach it.
        if (emscripten_get_now() - lastYield_ >= YIELD_INTERVAL_MILLISECONDS) {
            present();
            pageYield();
            lastYield_ = emscripten_get_now();
        }
        if (keys_.empty()) return false;
        ascii = keys_.front().first;
        scan = keys_.front().second;
        keys_.pop_front();
        return true;
    }

    bool resetMouse() override {
        mouse_.clear();
        pointer_.buttons = 0;
        return true;
    }
    void showMousePointer(bool on) override { pageShowPointer(on ? 1 : 0); }
    void readMouse(int& x, int& y, int& buttons) override {
        // One change of the buttons per read, so that a quick click is seen
        // pressed and then released.
        if (!mouse_.empty()) {
            pointer_ = mouse_.front();
            mouse_.pop_front();
        }
        x = pointer_.x;
        y = pointer_.y;
        buttons = pointer_.buttons;
    }

    void waitForInput(int milliseconds) override {
        // Step 1. A games file the user handed in is taken here, where no
        // save of the program's own can be half done.
        takeImport();
        // Step 2. What was saved is stored before the user can close the
        // tab on the screen that says so.
        writeBackFolder();
        // Step 3. The settled screen, in the picture and in the mirror.
        present();
        updateMirror();
        // Step 4. Sleep in the browser until an event or the time.
        if (!keys_.empty() || !mouse_.empty() || milliseconds <= 0) return;
        pageWaitForEvent(milliseconds);
        lastYield_ = emscripten_get_now();
    }

    void present() override {
        CellGrid& grid = consoleGrid();
        const uint32_t dirty = grid.takeDirtyRows();
        // The picture: the surface while it is open, else the console.
        if (graphicsOpen()) {
            const PixelSurface& surface = graphicsSurface();
            if (surface.generation() != shownGeneration_) {
                shownGeneration_ = surface.generation();
                showPicture(surface);
            }
            textPictureStale_ = true;
        } else if (dirty != 0 || textPictureStale_) {
            drawConsole(grid);
            showPicture(textPicture_);
            textPictureStale_ = false;
            shownGeneration_ = UINT64_MAX;
        }
    }

    void stop() override {
        if (stopped_) return;
        takeImport();
        stopped_ = true;
        writeBackFolder();
        present();
        updateMirror();
        pageEnded();
    }

    // --- from the page ----------------------------------------------------

    bool key(const std::string& name, const std::string& code, int modifiers) {
        uint8_t ascii = 0, scan = 0;
        if (stopped_ || !pcKeyOfBrowserKey(name, code, modifiers, ascii, scan)) return false;
        keys_.emplace_back(ascii, scan);
        return true;
    }

    void mouse(int x, int y, int buttons) {
        if (stopped_) return;
        // Inside the picture shown, whatever a script hands in.
        const bool graphics = graphicsOpen();
        const int width = graphics ? graphicsSurface().width() : CellGrid::COLUMNS * 8;
        const int height = graphics ? graphicsSurface().height() : CellGrid::ROWS * 8;
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        MouseState& latest = mouse_.empty() ? pointer_ : mouse_.back();
        buttons &= 7;
        if (buttons == latest.buttons) {
            // Motion only moves the latest state.
            latest.x = x;
            latest.y = y;
            return;
        }
        mouse_.push_back({x, y, buttons});
    }

    void setImportHandler(std::string (*handler)(const uint8_t*, size_t)) {
        importHandler_ = handler;
    }
    bool handIn(const uint8_t* bytes, size_t count) {
        if (stopped_) return false;
        pendingImport_.assign(bytes, bytes + count);
        importPending_ = true;
        return true;
    }

    std::string screenText() const {
        std::string text;
        for (int row = 1; row <= CellGrid::ROWS; ++row) {
            text += consoleGrid().rowText(row);
            if (row < CellGrid::ROWS) text += '\n';
        }
        return text;
    }

  private:
    // The text mirror follows the settled screens only, those the program
    // waits on: a screen reader hears each of them once, not every figure
    // of a running search.
    void updateMirror() {
        for (int row = 1; row <= CellGrid::ROWS; ++row) {
            std::string text = consoleGrid().rowText(row);
            if (text == mirror_[row - 1]) continue;
            pageShowRow(row, text.c_str());
            mirror_[row - 1] = std::move(text);
        }
    }

    void takeImport() {
        if (!importPending_) return;
        importPending_ = false;
        std::vector<uint8_t> bytes;
        bytes.swap(pendingImport_);
        std::string answer = "The games file cannot be imported now.";
        if (importHandler_ != nullptr) answer = importHandler_(bytes.data(), bytes.size());
        pageImported(answer.c_str());
    }

    void writeBackFolder() {
        if (!folder_.changed()) return;
        folder_.markWritten();
        pageWriteBackFolder();
    }

    // The console as a picture of 640 x 200 pixels, a cell 8 x 8.
    void drawConsole(const CellGrid& grid) {
        constexpr int WIDTH = CellGrid::COLUMNS * 8, HEIGHT = CellGrid::ROWS * 8;
        constexpr uint8_t BLACK = 0, LIGHT_GREY = 7;
        if (!textPicture_.isOpen()) textPicture_.open(WIDTH, HEIGHT, 16);
        for (int row = 1; row <= CellGrid::ROWS; ++row) {
            for (int column = 1; column <= CellGrid::COLUMNS; ++column) {
                const Cell cell = grid.at(column, row);
                const bool inverse = cell.attribute == ATTRIBUTE_INVERSE;
                const int x = (column - 1) * 8, y = (row - 1) * 8;
                textPicture_.fillRectangle(x, y, x + 7, y + 7, inverse ? LIGHT_GREY : BLACK);
                textPicture_.drawText(x, y, &cell.character, 1, inverse ? BLACK : LIGHT_GREY);
            }
        }
    }

    void showPicture(const PixelSurface& surface) {
        const int width = surface.width(), height = surface.height();
        rgba_.resize(static_cast<size_t>(width) * height * 4);
        uint32_t colours[16];
        for (int i = 0; i < 16; ++i) colours[i] = surface.displayRgb(static_cast<uint8_t>(i));
        uint8_t* out = rgba_.data();
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const uint32_t rgb = colours[surface.pixel(x, y) & 15];
                *out++ = static_cast<uint8_t>(rgb >> 16);
                *out++ = static_cast<uint8_t>(rgb >> 8);
                *out++ = static_cast<uint8_t>(rgb);
                *out++ = 255;
            }
        }
        pageShowPicture(rgba_.data(), width, height);
    }

    WebFolder folder_;
    std::deque<std::pair<uint8_t, uint8_t>> keys_;
    std::deque<MouseState> mouse_;
    MouseState pointer_;
    double lastYield_ = 0;
    uint64_t shownGeneration_ = UINT64_MAX;
    bool textPictureStale_ = true;
    bool stopped_ = false;
    PixelSurface textPicture_;
    std::vector<uint8_t> rgba_;
    std::string mirror_[CellGrid::ROWS];
    bool importPending_ = false;
    std::vector<uint8_t> pendingImport_;
    std::string (*importHandler_)(const uint8_t*, size_t) = nullptr;
};

WebBackend web;
bool webActive = false;
std::string (*stateProvider)() = nullptr;
// What the last call of the page asked for; the page copies it out at once.
std::string answer;

} // namespace

bool startWebPlatform() {
    activateBackend(nullptr);
    if (!web.start()) return false;
    activateBackend(&web);
    webActive = true;
    return true;
}

// The page is always there to draw on: a start-up error in the browser has
// no missing terminal or display to name.
const char* machineProblem() {
    return "";
}

void setWebStateProvider(std::string (*provider)()) {
    stateProvider = provider;
}

void setWebImportHandler(std::string (*handler)(const uint8_t* bytes, size_t count)) {
    web.setImportHandler(handler);
}

} // namespace kelvo

// --- the calls of the page ------------------------------------------------------

using kelvo::answer;

// A key press: 1 when the game took it (the page then keeps the browser
// from acting on it too), 0 when it is left to the browser.
extern "C" EMSCRIPTEN_KEEPALIVE int kelvo_web_key(const char* key, const char* code,
                                                  int modifiers) {
    if (!kelvo::webActive || key == nullptr || code == nullptr) return 0;
    return kelvo::web.key(key, code, modifiers) ? 1 : 0;
}

// The pointer at (x, y) in pixels of the picture shown, with the buttons
// held (1 left, 2 right, 4 middle).
extern "C" EMSCRIPTEN_KEEPALIVE void kelvo_web_mouse(int x, int y, int buttons) {
    if (kelvo::webActive) kelvo::web.mouse(x, y, buttons);
}

// The 25 rows of the screen as UTF-8, trailing blanks removed, one a line.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kelvo_web_screen() {
    answer = kelvo::webActive ? kelvo::web.screenText() : std::string();
    return answer.c_str();
}

// The game as key: value lines.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kelvo_web_state() {
    answer = kelvo::stateProvider != nullptr ? kelvo::stateProvider() : std::string();
    return answer.c_str();
}

// A file for SOLK.PAR: kept until the program next waits, which checks and
// stores it and tells the page its answer (Module.kelvoPage.imported).
// 0 when the program has ended and takes nothing more.
extern "C" EMSCRIPTEN_KEEPALIVE int kelvo_web_import(const uint8_t* bytes, int count) {
    if (!kelvo::webActive || bytes == nullptr || count < 0) return 0;
    return kelvo::web.handIn(bytes, static_cast<size_t>(count)) ? 1 : 0;
}
