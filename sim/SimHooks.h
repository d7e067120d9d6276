#pragma once
// Everything the simulator does to the two windows goes through this
// interface, so the machine runs the same under Qt, in tests and in the
// command-line tool.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tarnwick {

// The simulator window's timers: Timer1 steps, Timer2 ends a delay,
// Timer3 serves the Step button.
enum class SimTimer { Timer1, Timer2, Timer3 };

// Pin label colours, red in the low byte.
inline constexpr uint32_t kColourInputHigh = 8421631;   // light red
inline constexpr uint32_t kColourInputLow = 16777215;   // white
inline constexpr uint32_t kColourOutputHigh = 255;      // red
inline constexpr uint32_t kColourOutputLow = 12632256;  // silver

// What PortCheck paints: the three value labels and the pin labels.
struct PortDisplay {
    std::string Label4;   // "Input = …"
    std::string Label20;  // "Output (X) = …"
    std::string Label21;  // "Port = …"
    std::array<uint32_t, 8> pinColour{};  // pin Di, that is Label11 + i
};

class SimHooks {
public:
    virtual ~SimHooks() = default;

    // False when nobody looks: the step then skips the listing mark, Label1,
    // Label8, the register lines and the port labels, which keeps long
    // headless runs cheap. Program output (Edit8, PWM bars, marks, timers,
    // the message) is delivered either way.
    virtual bool Watching() const = 0;

    // Editor window.
    virtual const std::vector<std::string>& ListingLines() const = 0;
    virtual void SelectListingLine(int index) = 0;
    virtual void SetEdit8(const std::string& text) = 0;

    // Simulator window.
    virtual void ShowSimulator() = 0;  // show, or bring to the front
    virtual void SetLabel1(const std::string& caption) = 0;
    virtual void SetLabel8(const std::string& caption) = 0;
    virtual void SetRegisterLines(const std::vector<std::string>& lines) = 0;  // ListBox1
    virtual void SetProgressBar(int bar, uint8_t position) = 0;                // bar 1 or 2
    // Caption of both check boxes of pin Dpin: High row CheckBox17 + pin,
    // Low row CheckBox9 + pin.
    virtual void SetPinCaption(int pin, const std::string& caption) = 0;
    virtual void ShowPort(const PortDisplay& display) = 0;
    // Modal box with OK; timers keep firing while it is open.
    virtual void ShowMessage(const std::string& text) = 0;

    // Timer switches. Like the toolkit's timers: switching on a timer that
    // is already on changes nothing, a new interval restarts a running timer,
    // an interval of 0 never fires.
    virtual void SetTimerEnabled(SimTimer timer, bool enabled) = 0;
    virtual void SetTimerInterval(SimTimer timer, int32_t ms) = 0;
};

}  // namespace tarnwick
