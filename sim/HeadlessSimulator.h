#pragma once
// The simulator without windows: the editor's listing and everything the
// simulator window would show kept as plain values, and the three timers on
// a virtual clock. Tests and the command-line tool run programs on it;
// derive from it to react to output (say, print Edit8 as it changes).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/Program.h"
#include "sim/SimHooks.h"
#include "sim/Simulator.h"
#include "sim/VirtualClock.h"

namespace tarnwick {

class HeadlessSimulator : public SimHooks {
public:
    // Wires the clock to the handlers and creates the window (FormCreate).
    HeadlessSimulator();
    HeadlessSimulator(const HeadlessSimulator&) = delete;
    HeadlessSimulator& operator=(const HeadlessSimulator&) = delete;

    Simulator sim{*this};
    VirtualClock clock;
    bool watching = true;

    // Editor window.
    std::vector<std::string> listing{kHeader, kFooter};
    int selected = -1;
    std::string edit8;
    int32_t ProgramLength = 0;

    // Simulator window.
    bool shown = false;
    std::string label1;
    std::string label8;
    std::vector<std::string> registerLines;
    std::array<uint8_t, 3> progressBar{};  // [1], [2]
    std::array<std::string, 8> pinCaption{};
    PortDisplay port;
    std::vector<std::string> messages;

    // The editor's "simulate" on `listing`.
    void Load();

    // Runs the clock until `count` more steps have run, a message box has
    // opened or no tick is due any more; returns the steps run. Runs of
    // Timer1 ticks with no other tick between them go to
    // Simulator::RunTimer1Ticks, which delivers them as the clock would.
    uint64_t RunSteps(uint64_t count);

    bool Watching() const override { return watching; }
    const std::vector<std::string>& ListingLines() const override { return listing; }
    void SelectListingLine(int index) override { selected = index; }
    void SetEdit8(const std::string& text) override { edit8 = text; }
    void ShowSimulator() override { shown = true; }
    void SetLabel1(const std::string& caption) override { label1 = caption; }
    void SetLabel8(const std::string& caption) override { label8 = caption; }
    void SetRegisterLines(const std::vector<std::string>& lines) override { registerLines = lines; }
    void SetProgressBar(int bar, uint8_t position) override;
    void SetPinCaption(int pin, const std::string& caption) override;
    void ShowPort(const PortDisplay& display) override { port = display; }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void SetTimerEnabled(SimTimer timer, bool enabled) override;
    void SetTimerInterval(SimTimer timer, int32_t ms) override;
};

}  // namespace tarnwick
