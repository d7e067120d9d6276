/*
 * Runs the virtual board: Open builds it and stops at the first failure, PowerOn starts a program
 * already in the EEPROM, and Serve loops until the stop descriptor is readable. Each pass flushes
 * output waiting on the pty, advances the runner only if no printed line is held, and sleeps in
 * poll until the runner's next due time, the protocol's deadline or 50 ms, whichever comes first.
 * It then feeds received bytes and passed deadlines to the protocol, whose events Handle passes on
 * to the EEPROM and the runner.
 */
#include "board/VirtualBoard.h"

#include <algorithm>
#include <cerrno>

#include <poll.h>

#include "link/WireProtocol.h"

namespace tarnwick::board {

namespace {

// The longest the loop sleeps: how often a stale exclusive flag is looked at.
constexpr int kIdlePollMs = 50;

int64_t Millis(BoardClock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

// Whole milliseconds until `t`, rounded up so the loop never wakes too early
// to find nothing due; at most kIdlePollMs.
int TimeoutUntil(BoardClock::time_point t, BoardClock::time_point now) {
    // A due time already past gives 0, so poll returns at once; time_point::max, given while
    // nothing is scheduled, ends up at kIdlePollMs.
    if (t <= now) return 0;
    // Rounding up: 1,000,001 ns left gives 2 ms, not 1.
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(t - now).count();
    return int(std::min<int64_t>((ns + 999999) / 1000000, kIdlePollMs));
}

}  // namespace

VirtualBoard::VirtualBoard(const BoardSetup& setup, std::ostream& report)
    : eeprom_(setup.eepromFile),
      runner_(setup.panel, setup.speed, [this](const std::string& bytes) { return pty_.Write(bytes); }, setup.trace),
      report_(report) {}

BoardOpening VirtualBoard::Open(const BoardSetup& setup, std::ostream& report) {
    std::unique_ptr<VirtualBoard> board(new VirtualBoard(setup, report));
    // The EEPROM is loaded before the pty opens, so a bad EEPROM file leaves no pty or link
    // behind.
    if (auto failed = board->eeprom_.Load()) return {nullptr, "EEPROM file " + *failed};
    if (auto failed = board->pty_.Open()) return {nullptr, *failed};
    if (!setup.link.empty())
        if (auto failed = board->link_.Create(setup.link, board->pty_.TerminalPath())) return {nullptr, *failed};
    return {std::move(board), ""};
}

void VirtualBoard::PowerOn() {
    if (!eeprom_.Words().empty()) runner_.Start(eeprom_.Words(), BoardClock::now());
}

void VirtualBoard::Handle(const BoardEvent& event, BoardClock::time_point now) {
    switch (event.kind) {
    case BoardEvent::Kind::Upload:
        // Only an "e" upload is stored; a failed store is reported, but the upload still runs.
        if (event.letter == wire::kEepromLetter)
            if (auto failed = eeprom_.Store(event.words)) report_ << "board: EEPROM not saved: " << *failed << std::endl;
        runner_.Start(event.words, now);
        ++uploads_;
        break;
    case BoardEvent::Kind::Pause: runner_.Pause(now); break;
    case BoardEvent::Kind::Go: runner_.Go(now); break;
    case BoardEvent::Kind::Value: runner_.SetValue(event.value); break;
    case BoardEvent::Kind::Error: report_ << "board: " << event.message << std::endl; break;
    }
}

void VirtualBoard::Serve(int stopFd) {
    std::vector<BoardEvent> events;
    for (;;) {
        BoardClock::time_point now = BoardClock::now();
        // While a printed line waits for room, the program waits with it.
        const bool held = pty_.Waiting() && !pty_.Flush();
        // Advance runs whatever steps are due and gives the time of the next one.
        const BoardClock::time_point next = held ? BoardClock::time_point::max() : runner_.Advance(now);
        // Read again after Advance, which may have run many steps, so the timeout is not measured
        // from a stale time.
        now = BoardClock::now();
        int timeout = TimeoutUntil(next, now);
        const int64_t deadline = protocol_.NextDeadline();
        // A deadline already past is clamped to 0 rather than given to poll as a negative, which
        // would wait forever.
        if (deadline != INT64_MAX) timeout = std::min<int64_t>(timeout, std::max<int64_t>(0, deadline - Millis(now)));

        // POLLOUT only while output waits, so poll wakes when the pty takes bytes again; otherwise
        // a writable pty would wake it on every pass.
        const short ptyEvents = short(POLLIN | (pty_.Waiting() ? POLLOUT : 0));
        pollfd fds[2] = {{pty_.Fd(), ptyEvents, 0}, {stopFd, POLLIN, 0}};
        // An interrupted poll just starts the next pass; any other poll error ends serving.
        if (poll(fds, 2, timeout) < 0 && errno != EINTR) return;
        if (fds[1].revents) return;

        now = BoardClock::now();
        if (fds[0].revents & POLLIN) {
            char buffer[4096];
            const size_t n = pty_.Read(buffer, sizeof buffer);
            for (size_t i = 0; i < n; ++i) protocol_.Feed(uint8_t(buffer[i]), Millis(now), events);
        }
        // Lets the protocol act on passed deadlines even when no byte arrived.
        protocol_.Tick(Millis(now), events);
        for (const BoardEvent& e : events) Handle(e, now);
        events.clear();
        // Runs on every pass, so a stale exclusive flag is seen within kIdlePollMs.
        pty_.ReleaseStaleExclusive();
    }
}

}  // namespace tarnwick::board
