#pragma once
// The firmware on a simulated ATmega328P (libsimavr) with the board around
// it: the serial wire at 1,000,000 baud in simulated time, the pins of the
// header driven from outside, the analog inputs and the EEPROM.
//
// simavr 1.6 departs from the chip in ways that matter here; this class
// puts them right:
// - it counts a parity bit in every byte (176 cycles, not 160) and works
//   the byte time out before the doubled speed is set: the byte time is
//   taken from the registers whenever they change;
// - it hands out a received byte one byte time after it arrived, and its
//   receive buffer holds 63 bytes where the chip has 2: a byte is given
//   to the receiver when its stop bit is in, and a backlog above 2 unread
//   bytes counts as an overrun;
// - it writes the EEPROM in no time (and sets EEPE 3.4 ms later, for
//   good): EEPE reads as set for 3.4 ms after a write starts, and a write
//   started meanwhile is counted;
// - a pull-up once switched on keeps the pin high: open pins are given the
//   level their pull-up makes whenever the port registers change;
// - INT0 and INT1 are polled for level interrupts unless told not to.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sim/Simulator.h"

struct avr_t;
struct avr_irq_t;
struct avr_uart_t;

namespace tarnwick::firmware::testing {

struct OutputByte {
    uint64_t cycle;  // when the firmware wrote it to the transmitter
    uint8_t byte;
};

// The firmware's ELF in this build.
std::string FirmwareElf();

class SimulatedBoard {
public:
    static constexpr uint64_t kCyclesPerWireByte = 160;  // 10 bits at 1,000,000 baud
    static constexpr uint64_t kEepromWriteCycles = 54'400;  // 3.4 ms

    // A fresh chip; `eeprom` (up to 1024 bytes) is what its EEPROM holds,
    // the rest erased (0xFF).
    explicit SimulatedBoard(const std::vector<uint8_t>& eeprom = {}, const std::string& elf = FirmwareElf());
    ~SimulatedBoard();
    SimulatedBoard(const SimulatedBoard&) = delete;
    SimulatedBoard& operator=(const SimulatedBoard&) = delete;

    // Simulated time.
    uint64_t Cycle() const;
    double Ms() const;
    void RunUntilCycle(uint64_t cycle);
    void RunMs(double ms);
    // Runs until `done` holds (looked at every 0.1 ms) or `limitMs` more
    // have passed; gives whether it holds.
    bool RunUntil(const std::function<bool()>& done, double limitMs);

    // The wire to the board: the bytes go out one after the other, none
    // before `notBefore` (a cycle) nor before the ones queued earlier.
    void Send(std::string_view bytes, uint64_t notBefore = 0);
    // When the last byte queued will have been received.
    uint64_t WireFreeAt() const { return wireFreeAt_; }
    // Runs until every byte queued has been received.
    void RunUntilSent();

    // From the board.
    const std::vector<OutputByte>& OutputBytes() const { return output_; }
    // What the chip sent since the last call, forgotten here (a board that
    // runs for long keeps no history).
    std::vector<OutputByte> TakeOutput() { return std::exchange(output_, {}); }
    std::string Output() const;
    // The lines sent so far, each ended by CR (which is left out).
    std::vector<std::string> Lines() const;

    // Times a byte was received while more than 2 were unread, and the
    // largest number of unread bytes seen when one was received.
    uint64_t Overruns() const { return overruns_; }
    unsigned MaxBacklog() const { return maxBacklog_; }

    // Pins D0..D7: D0..D5 on PD2..PD7, D6 and D7 on PB0 and PB1.
    void SetPin(int pin, PinLevel drive);
    // Analog input 0..2, so that the 10-bit conversion divided by 4 gives `value`.
    void SetAnalog(int input, uint8_t value);
    uint8_t Pdir() const;    // the pins that are outputs
    uint8_t Levels() const;  // what the pins read
    uint8_t Pullups() const; // inputs whose pull-up is on
    bool Led() const;        // pin 13
    uint64_t LedSwitchOns() const { return ledSwitchOns_; }
    // PWM1 (OC1B, pin 10) and PWM2 (OC2A, pin 11): the high time in 255ths,
    // from the timer's registers; -1 when the timer is not in the mode the
    // firmware sets up.
    int PwmDuty(int output) const;
    double PwmHz(int output) const;

    std::vector<uint8_t> Eeprom() const;
    uint64_t EepromWrites() const { return eepromWrites_; }
    uint64_t EepromWritesWhileBusy() const { return eepromWritesWhileBusy_; }

    // Cycles the CPU spent asleep (idle).
    uint64_t SleptCycles() const { return slept_; }

private:
    static uint64_t PumpWire(avr_t* avr, uint64_t when, void* self);
    static uint64_t StopHere(avr_t* avr, uint64_t when, void* self);
    static void OnOutput(avr_irq_t* irq, uint32_t value, void* self);
    static void OnUartSetup(avr_t* avr, uint16_t addr, uint8_t value, void* self);
    static void OnEecrWrite(avr_t* avr, uint16_t addr, uint8_t value, void* self);
    static uint8_t ReadEecr(avr_t* avr, uint16_t addr, void* self);
    static void OnPortWrite(avr_irq_t* irq, uint32_t value, void* self);

    void Receive(uint8_t byte);
    void FixByteTime();
    unsigned Unread() const;
    // Gives the open pins the level their pull-up makes and the driven pins
    // theirs; `port` and `ddr` of port `name` are about to take these values.
    void DrivePins(char name, uint8_t port, uint8_t ddr);
    uint8_t PinRead(char name) const;

    struct PortHook {
        SimulatedBoard* board;
        char port;  // 'B' or 'D'
        bool ddr;   // the direction register, else the output register
    };

    struct Queued {
        uint64_t at;  // the cycle its stop bit is in
        uint8_t byte;
    };

    avr_t* avr_ = nullptr;
    avr_uart_t* uart_ = nullptr;
    avr_irq_t* uartInput_ = nullptr;
    std::deque<Queued> wire_;
    uint64_t wireFreeAt_ = 0;
    bool pumping_ = false;
    std::vector<OutputByte> output_;
    uint64_t overruns_ = 0;
    unsigned maxBacklog_ = 0;
    std::array<PinLevel, 8> pins_{};
    std::array<PortHook, 4> portHooks_{};
    uint64_t eempeAt_ = 0;
    uint64_t eepromBusyUntil_ = 0;
    uint64_t eepromWrites_ = 0;
    uint64_t eepromWritesWhileBusy_ = 0;
    uint64_t slept_ = 0;
    bool led_ = false;
    uint64_t ledSwitchOns_ = 0;
};

}  // namespace tarnwick::firmware::testing
