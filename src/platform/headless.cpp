// The headless backend: the console and the surface stay in memory, input
// comes from a scripted queue and the clock from a script and the engine's
// work. Events reach the program only at its waits, so that a test sees the
// program settle before the next key, exactly as a user would.
#include "platform/headless.h"

#include <deque>
#include <utility>

#include "platform/backend.h"

namespace kelvo {

namespace {

struct Event {
    enum Kind { KEY, SEARCH_KEY, CLICK, ADVANCE, ACTION } kind = KEY;
    uint8_t ascii = 0, scan = 0;
    int column = 0, row = 0, buttons = 0;
    int seconds = 0;
    std::function<void()> action = nullptr;
};

class HeadlessBackend : public Backend {
  public:
    void start(const HeadlessOptions& options) {
        *this = HeadlessBackend();
        options_ = options;
    }

    bool consoleAvailable() override { return options_.console; }
    void bell() override { ++bells_; }

    Adapter adapter() override { return options_.adapter; }
    bool graphicsMayComeLater() override { return options_.graphicsMayComeLater; }
    bool openGraphics(Adapter mode) override {
        // A VGA also offers the two-colour mode; a CGA only its own.
        if (options_.adapter == Adapter::VGA) return true;
        return options_.adapter == Adapter::CGA && mode == Adapter::CGA;
    }

    bool pollKey(uint8_t& ascii, uint8_t& scan) override {
        if (keyReady_) {
            keyReady_ = false;
            ascii = readyAscii_;
            scan = readyScan_;
            return true;
        }
        // A search key at the head: everything before it was delivered, so
        // the search that polls now takes it without waiting.
        if (!queue_.empty() && queue_.front().kind == Event::SEARCH_KEY) {
            ascii = queue_.front().ascii;
            scan = queue_.front().scan;
            queue_.pop_front();
            return true;
        }
        return false;
    }

    bool resetMouse() override { return options_.mouse; }
    void readMouse(int& x, int& y, int& buttons) override {
        x = options_.mouse ? mouseX_ : 0;
        y = options_.mouse ? mouseY_ : 0;
        buttons = options_.mouse ? buttons_ : 0;
    }

    int32_t calendarSeconds() override {
        if (options_.realClock) return systemCalendarSeconds();
        int64_t seconds = int64_t{options_.startSecond} + advanced_;
        if (workCounter_ != nullptr && workPerSecond_ > 0)
            seconds += static_cast<int64_t>(*workCounter_ / workPerSecond_);
        return static_cast<int32_t>(seconds);
    }
    int64_t freeMemoryBytes() override { return options_.freeMemory; }

    void waitForInput(int) override {
        ++waits_;
        // Step 1. A click pressed at the last wait is released now; a click
        // that follows at once is pressed only at the next wait, so that a
        // poll in between sees the buttons up.
        const bool released = buttons_ != 0;
        buttons_ = 0;
        // Deliberate (docs/behaviour.md): an untaken key stays through further waits.
        // Step 2. A key still not taken stays the one deliverable event.
        if (keyReady_) return;
        // Step 3. Run what is scheduled up to the next key or click.
        while (!queue_.empty()) {
            Event& head = queue_.front();
            switch (head.kind) {
            case Event::ACTION: {
                std::function<void()> action = std::move(head.action);
                queue_.pop_front();
                if (action) action();
                continue;
            }
            case Event::ADVANCE:
                advanced_ += head.seconds;
                queue_.pop_front();
                continue;
            case Event::KEY:
            case Event::SEARCH_KEY:
                keyReady_ = true;
                readyAscii_ = head.ascii;
                readyScan_ = head.scan;
                queue_.pop_front();
                return;
            case Event::CLICK: {
                if (released) return;
                const int cellHeight = graphicsOpen() && graphicsSurface().height() == 350 ? 14 : 8;
                mouseX_ = (head.column - 1) * 8 + 4;
                mouseY_ = (head.row - 1) * cellHeight + cellHeight / 2;
                buttons_ = head.buttons;
                queue_.pop_front();
                return;
            }
            }
        }
        // Step 4. Nothing left: the script is over.
        if (onEnd_) onEnd_();
    }

    void push(Event event) { queue_.push_back(std::move(event)); }
    bool queueEmpty() const { return queue_.empty() && !keyReady_; }
    void setEndOfInput(std::function<void()> onEnd) { onEnd_ = std::move(onEnd); }
    void setWorkCounter(const uint64_t* counter, uint64_t perSecond) {
        workCounter_ = counter;
        workPerSecond_ = perSecond;
    }
    void advance(int seconds) { advanced_ += seconds; }
    int bells() const { return bells_; }
    int waits() const { return waits_; }

  private:
    HeadlessOptions options_;
    std::deque<Event> queue_;
    bool keyReady_ = false;
    uint8_t readyAscii_ = 0, readyScan_ = 0;
    int mouseX_ = 0, mouseY_ = 0, buttons_ = 0;
    int64_t advanced_ = 0;
    const uint64_t* workCounter_ = nullptr;
    uint64_t workPerSecond_ = 0;
    std::function<void()> onEnd_;
    int bells_ = 0, waits_ = 0;
};

HeadlessBackend headless;

} // namespace

bool startHeadlessPlatform(const HeadlessOptions& options) {
    if (options.adapter != Adapter::NONE && options.adapter != Adapter::CGA &&
        options.adapter != Adapter::VGA)
        return false;
    if (options.freeMemory < 0) return false;
    activateBackend(nullptr);
    closeGraphics();
    consoleGrid().clearAll();
    consoleGrid().markAllDirty();
    headless.start(options);
    activateBackend(&headless);
    return true;
}

void pushKey(uint8_t ascii, uint8_t scan) {
    headless.push({.kind = Event::KEY, .ascii = ascii, .scan = scan});
}

void pushSearchKey(uint8_t ascii, uint8_t scan) {
    headless.push({.kind = Event::SEARCH_KEY, .ascii = ascii, .scan = scan});
}

void pushClick(int column, int row, int buttons) {
    headless.push({.kind = Event::CLICK, .column = column, .row = row, .buttons = buttons & 7});
}

void pushAdvance(int seconds) {
    headless.push({.kind = Event::ADVANCE, .seconds = seconds});
}

void pushAction(std::function<void()> action) {
    headless.push({.kind = Event::ACTION, .action = std::move(action)});
}

void setEndOfInput(std::function<void()> onEnd) {
    headless.setEndOfInput(std::move(onEnd));
}
bool headlessQueueEmpty() {
    return headless.queueEmpty();
}

void setHeadlessWorkCounter(const uint64_t* counter, uint64_t workPerSecond) {
    headless.setWorkCounter(counter, workPerSecond);
}

void advanceHeadlessClock(int seconds) {
    headless.advance(seconds);
}

int headlessBellCount() {
    return headless.bells();
}
int headlessWaitCount() {
    return headless.waits();
}

} // namespace kelvo
