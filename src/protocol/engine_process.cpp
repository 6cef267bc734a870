// The engine process: the threads around the session, and its start-up.
#include "protocol/engine_process.h"

#include <cstdio>
#include <memory>

#include "engine/driver.h"
#include "files/settings.h"
#include "game/game_record.h"
#include "platform/line_input.h"
#include "platform/line_output.h"
#include "platform/session_log.h"
#include "protocol/analysis_endgame.h"
#include "protocol/classic_solver.h"

namespace kelvo {

namespace {

// How long the output may take to reach a GUI at the end.
constexpr int FINAL_DRAIN_MILLISECONDS = 2000;

class QueuedOutput final : public ProtocolOutput {
  public:
    QueuedOutput(LineOutput& output, SessionLog& log) : output_(output), log_(log) {}
    void send(const std::string& line) override {
        log_.record('<', line);
        output_.write(line);
    }

  private:
    LineOutput& output_;
    SessionLog& log_;
};

} // namespace

int runEngineProcess(const EngineProcessOptions& options) {
    // Step 1. The log, when asked for.
    SessionLog log;
    if (!options.logPath.empty()) {
        const std::string problem = log.open(options.logPath);
        if (!problem.empty()) {
            std::fprintf(stderr, "kelvo-engine: %s: %s\n", options.logPath.c_str(),
                         problem.c_str());
            return 1;
        }
    }
    // Step 2. The engine's state as at start-up.
    resetSettings();
    resetGameState();
    resetEngineState();
    // Step 3. The two threads on the pipes, and the session between them.
    LineOutput output(1);
    QueuedOutput out(output, log);
    LineInput input(0, LONGEST_COMMAND, interruptsSearch, [&](const InputLine& line) {
        log.record('>', line.text);
        if (line.tooLong)
            log.record('#', "that line had " + std::to_string(line.length) + " bytes");
        // A quit ends the session soon: a GUI that reads nothing must not
        // keep it waiting for room in the output on the way there.
        if (!line.tooLong && isQuitLine(line.text)) output.dropWhenFull();
    });
    // Exact answers from the analysis solver, or with --classic from the
    // game engine's own solvers.
    std::unique_ptr<EndgameSolver> solver;
    if (options.classic)
        solver = std::make_unique<ClassicSolver>();
    else
        solver = std::make_unique<AnalysisEndgame>();
    Session session(options.session, out, *solver, &input.urgentFlag());
    session.diagnostics = [](const std::string& text) {
        std::fprintf(stderr, "kelvo-engine: %s\n", text.c_str());
    };
    // Step 4. Line after line until quit or the end of the input.
    InputLine line;
    while (input.next(line, -1) == LineInput::Wait::LINE) {
        if (line.tooLong) {
            session.refuseLongLine(line.length);
            continue;
        }
        if (!session.handle(line.text)) break;
        if (output.broken()) break; // the GUI has gone
    }
    if (input.ended()) log.record('#', "end of the input");
    output.drain(FINAL_DRAIN_MILLISECONDS);
    return 0;
}

} // namespace kelvo
