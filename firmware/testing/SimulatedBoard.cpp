/*
 * Wraps a simavr atmega328p loaded with the firmware ELF and adjusts its UART, EEPROM and pin
 * behaviour through callbacks registered in the constructor. Bytes sent to the board wait in wire_
 * with their stop-bit cycles, and a cycle timer (PumpWire) hands each one to the receiver when
 * that cycle comes. Bytes the firmware transmits are recorded with their cycle. Writes to the
 * port, EECR and UART setup registers reach OnPortWrite, OnEecrWrite and OnUartSetup, which keep
 * the pin levels, the EEPROM busy window and the byte time in step. Simulated time advances only
 * in RunUntilCycle, which the other run methods call; the getters read the chip's register file
 * directly.
 */
#include "firmware/testing/SimulatedBoard.h"

#include <algorithm>
#include <cstdarg>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>

#include <simavr/avr_adc.h>
#include <simavr/avr_eeprom.h>
#include <simavr/avr_extint.h>
#include <simavr/avr_ioport.h>
#include <simavr/avr_uart.h>
#include <simavr/sim_avr.h>
#include <simavr/sim_elf.h>
#include <simavr/sim_io.h>
#include <simavr/sim_irq.h>

#include "firmware/testing/Atmega328p.h"

namespace tarnwick::firmware::testing {

namespace {

using namespace m328p;

// Header pin Dk: its port and bit.
struct PinPlace {
    char port;
    uint8_t bit;
};
// Header pins 0..5 map to PD2..PD7 and 6..7 to PB0..PB1. For example, pin 3 gives port D bit 5 and
// pin 7 gives port B bit 1.
constexpr PinPlace PlaceOf(int pin) { return pin < 6 ? PinPlace{'D', uint8_t(pin + 2)} : PinPlace{'B', uint8_t(pin - 6)}; }

// Any port letter other than 'D' is treated as B, here and in the two helpers below.
uint16_t PortRegister(char port) { return port == 'D' ? PORTD : PORTB; }
uint16_t DdrRegister(char port) { return port == 'D' ? DDRD : DDRB; }
uint16_t PinRegister(char port) { return port == 'D' ? PIND : PINB; }

// The AVCC the ADC converts against, in millivolts.
constexpr uint32_t kAvccMv = 5000;

void NoSleep(avr_t*, avr_cycle_count_t) {}  // simavr would sleep in real time

// simavr reports on stdout (the sections it loads, overruns): the tests
// look at the chip instead.
void Quiet(avr_t*, const int, const char*, va_list) {}

// Each ELF is read once and kept to the end: simavr copies it into every
// chip it loads, and what it read stays in use by none of them.
elf_firmware_t& FirmwareFrom(const std::string& elf) {
    // The mutex covers boards built on several threads at once. References into a std::map stay
    // valid as entries are added, so a returned reference can be kept.
    static std::mutex mutex;
    static std::map<std::string, elf_firmware_t> read;
    const std::lock_guard lock(mutex);
    if (const auto found = read.find(elf); found != read.end()) return found->second;
    elf_firmware_t firmware{};
    // A failed read throws before anything is stored, so a later board tries the file again.
    if (elf_read_firmware(elf.c_str(), &firmware) != 0) throw std::runtime_error("cannot read the firmware " + elf);
    return read.emplace(elf, firmware).first->second;
}

}  // namespace

SimulatedBoard::SimulatedBoard(const std::vector<uint8_t>& eeprom, const std::string& elf) {
    avr_global_logger_set(Quiet);
    elf_firmware_t& firmware = FirmwareFrom(elf);
    avr_ = avr_make_mcu_by_name("atmega328p");
    if (!avr_) throw std::runtime_error("simavr has no atmega328p");
    avr_init(avr_);
    avr_->log = LOG_NONE;
    avr_->frequency = kClockHz;
    // All three supplies are set to kAvccMv, so the millivolts SetAnalog raises convert against
    // the same 5000 mV it assumes.
    avr_->vcc = avr_->avcc = avr_->aref = kAvccMv;
    avr_load_firmware(avr_, &firmware);
    avr_->sleep = NoSleep;

    // The receiver: no console echo, no sleeping while the firmware polls.
    uint32_t flags = 0;
    avr_ioctl(avr_, AVR_IOCTL_UART_SET_FLAGS('0'), &flags);
    // The UART is found by scanning simavr's io list for the kind "uart"; if several match, the
    // last one is kept.
    for (avr_io_t* io = avr_->io_port; io; io = io->next)
        if (std::strcmp(io->kind, "uart") == 0) uart_ = reinterpret_cast<avr_uart_t*>(io);
    if (!uart_) throw std::runtime_error("simavr's atmega328p has no uart");
    uartInput_ = avr_io_getirq(avr_, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_INPUT);
    // Every byte the firmware transmits reaches OnOutput, which stamps it with the current cycle.
    avr_irq_register_notify(avr_io_getirq(avr_, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_OUTPUT), OnOutput, this);
    // Write handlers run after simavr's own (it calls every one registered).
    for (uint16_t reg : {UCSR0A, UCSR0B, UCSR0C, UBRR0L, UBRR0H}) avr_register_io_write(avr_, reg, OnUartSetup, this);

    // Level interrupts on D0 and D1 are not used; polling them only slows simavr.
    avr_extint_set_strict_lvl_trig(avr_, 0, 0);
    avr_extint_set_strict_lvl_trig(avr_, 1, 0);

    avr_eeprom_desc_t desc{};
    desc.ee = nullptr;  // asks for simavr's own buffer
    desc.offset = 0;
    // A size of 1 only satisfies the ioctl; the buffer pointer it returns is then used for all
    // kEepromSize bytes.
    desc.size = 1;
    avr_ioctl(avr_, AVR_IOCTL_EEPROM_GET, &desc);
    // An eeprom longer than kEepromSize is cut short. If simavr returns no buffer, the given
    // contents are not loaded.
    if (desc.ee && !eeprom.empty()) std::memcpy(desc.ee, eeprom.data(), std::min<size_t>(eeprom.size(), kEepromSize));
    avr_register_io_read(avr_, EECR, ReadEecr, this);
    avr_register_io_write(avr_, EECR, OnEecrWrite, this);

    // portHooks_ is a member array, so each hook's address stays valid as a notify context for the
    // board's lifetime. Each port gets one hook for its output register and one for its direction
    // register.
    portHooks_ = {PortHook{this, 'B', false}, PortHook{this, 'B', true}, PortHook{this, 'D', false},
                  PortHook{this, 'D', true}};
    for (PortHook& hook : portHooks_) {
        // The direction hook listens to the whole-register direction IRQ, and the output hook
        // listens to the PORT register IRQ.
        const int which = hook.ddr ? IOPORT_IRQ_DIRECTION_ALL : IOPORT_IRQ_REG_PORT;
        avr_irq_register_notify(avr_io_getirq(avr_, AVR_IOCTL_IOPORT_GETIRQ(hook.port), which), OnPortWrite, &hook);
    }
    // Both ports start as if PORT and DDR were 0, so every open pin reads low.
    for (char port : {'B', 'D'}) DrivePins(port, 0, 0);
    // Inputs 0..2 start at value 0, which SetAnalog turns into code 2, or about 10 mV.
    for (int input = 0; input < 3; ++input) SetAnalog(input, 0);
}

SimulatedBoard::~SimulatedBoard() {
    if (avr_) avr_terminate(avr_);
    std::free(avr_);
}

uint64_t SimulatedBoard::Cycle() const { return avr_->cycle; }

double SimulatedBoard::Ms() const { return double(avr_->cycle) / double(kCyclesPerMs); }

// Returning 0 makes this timer fire once, without being rescheduled.
uint64_t SimulatedBoard::StopHere(avr_t*, uint64_t, void*) { return 0; }

void SimulatedBoard::RunUntilCycle(uint64_t cycle) {
    if (cycle <= avr_->cycle) return;
    // A sleeping core jumps to its next timer: this one ends the jump here.
    avr_cycle_timer_register(avr_, cycle - avr_->cycle, StopHere, this);
    while (avr_->cycle < cycle) {
        const bool asleep = avr_->state == cpu_Sleeping;
        const uint64_t before = avr_->cycle;
        const int state = avr_run(avr_);
        // Only a step that began asleep adds the cycles it skipped to slept_.
        if (asleep) slept_ += avr_->cycle - before;
        if (state == cpu_Done || state == cpu_Crashed) throw std::runtime_error("the firmware crashed or stopped");
    }
    // The timer is cancelled in case the loop reached the target without it firing; a stale timer
    // could cut a later run short.
    avr_cycle_timer_cancel(avr_, StopHere, this);
}

// The milliseconds are rounded to the nearest cycle. With the header's 54,400 cycles for 3.4 ms
// (16,000 per ms), 0.5 ms becomes 8,000 cycles.
void SimulatedBoard::RunMs(double ms) { RunUntilCycle(avr_->cycle + uint64_t(std::llround(ms * kCyclesPerMs))); }

bool SimulatedBoard::RunUntil(const std::function<bool()>& done, double limitMs) {
    const uint64_t end = avr_->cycle + uint64_t(std::llround(limitMs * kCyclesPerMs));
    // `done` is checked before any running, so a condition that already holds returns true at
    // once. Otherwise the board runs in tenth-of-a-millisecond slices, the last one cut at `end`.
    while (!done()) {
        if (avr_->cycle >= end) return false;
        RunUntilCycle(std::min(end, avr_->cycle + kCyclesPerMs / 10));
    }
    return true;
}

void SimulatedBoard::Send(std::string_view bytes, uint64_t notBefore) {
    // Each stop bit lands kCyclesPerWireByte after the one before. For example, with the wire idle
    // at cycle 1000 and notBefore 0, "ab" lands at 1160 and 1320, and wireFreeAt_ becomes 1320. An
    // empty string still raises wireFreeAt_ to this maximum.
    uint64_t at = std::max({notBefore, wireFreeAt_, avr_->cycle});
    for (char c : bytes) {
        at += kCyclesPerWireByte;
        wire_.push_back({at, uint8_t(c)});
    }
    wireFreeAt_ = at;
    // pumping_ keeps a single PumpWire timer alive at a time. When it is false the queue was
    // empty, so the first delay is at least one byte time.
    if (!pumping_ && !wire_.empty()) {
        pumping_ = true;
        avr_cycle_timer_register(avr_, wire_.front().at - avr_->cycle, PumpWire, this);
    }
}

// Runs to one cycle past the last stop bit, so the timer firing at that cycle has delivered the
// byte.
void SimulatedBoard::RunUntilSent() { RunUntilCycle(wireFreeAt_ + 1); }

uint64_t SimulatedBoard::PumpWire(avr_t*, uint64_t when, void* self) {
    auto* board = static_cast<SimulatedBoard*>(self);
    // Every byte due by the firing cycle is delivered in order. Returning the next byte's absolute
    // cycle reschedules the timer; returning 0 ends it, and clearing pumping_ lets the next Send
    // start a new one.
    while (!board->wire_.empty() && board->wire_.front().at <= when) {
        board->Receive(board->wire_.front().byte);
        board->wire_.pop_front();
    }
    if (board->wire_.empty()) {
        board->pumping_ = false;
        return 0;
    }
    return board->wire_.front().at;
}

unsigned SimulatedBoard::Unread() const {
    const auto& fifo = uart_->input;
    // This is the distance from the read index to the write index in simavr's ring. For example,
    // in a ring of 64 slots, write 1 and read 62 give (1 + 64 − 62) & 63 = 3.
    return unsigned((fifo.write + uart_fifo_fifo_size - fifo.read) & (uart_fifo_fifo_size - 1));
}

// The stop bit is in: the byte is the receiver's, readable at once, as the
// chip's receive buffer has it.
void SimulatedBoard::Receive(uint8_t byte) {
    // The byte time is recomputed first, so simavr times this byte by the current registers.
    FixByteTime();
    const unsigned unread = Unread();
    maxBacklog_ = std::max(maxBacklog_, unread);
    // The backlog is measured before the new byte goes in. A byte that arrives with 3 or more
    // unread bytes exceeds the chip's two-byte buffer.
    if (unread > 2) ++overruns_;
    avr_raise_irq(uartInput_, byte);
    // RXC is raised only when it is clear, with its raise time set to now and rx_cnt reset. A
    // pending RXC already tells the firmware there is data.
    if (!avr_regbit_get(avr_, uart_->rxc.raised)) {
        uart_->rxc_raise_time = avr_->cycle;
        uart_->rx_cnt = 0;
        avr_raise_interrupt(avr_, &uart_->rxc);
    }
}

void SimulatedBoard::FixByteTime() {
    const uint8_t* d = avr_->data;
    // UBRR has 12 bits, taken from UBRR0L and the low nibble of UBRR0H.
    const uint32_t ubrr = d[UBRR0L] | uint32_t(d[UBRR0H] & 0x0F) << 8;
    const uint32_t cyclesPerBit = (ubrr + 1) * (d[UCSR0A] & U2X0 ? 8 : 16);
    // A frame has a start bit, 8 data bits, a parity bit only when UPM01 is set, and 1 or 2 stop
    // bits. For example, UBRR 1 with U2X0 gives (1 + 1) × 8 = 16 cycles per bit, and 10 bits make
    // 160 cycles, which equals kCyclesPerWireByte.
    const uint32_t bits = 1 + 8 + (d[UCSR0C] & UPM01 ? 1 : 0) + (d[UCSR0C] & USBS0 ? 2 : 1);
    uart_->cycles_per_byte = cyclesPerBit * bits;
}

void SimulatedBoard::OnUartSetup(avr_t*, uint16_t, uint8_t, void* self) {
    // It is registered on all five UART setup registers and recomputes after each write, so the
    // order in which the firmware sets them does not matter.
    static_cast<SimulatedBoard*>(self)->FixByteTime();
}

void SimulatedBoard::OnOutput(avr_irq_t*, uint32_t value, void* self) {
    auto* board = static_cast<SimulatedBoard*>(self);
    // output_ keeps growing until TakeOutput empties it.
    board->output_.push_back({board->avr_->cycle, uint8_t(value)});
}

std::string SimulatedBoard::Output() const {
    std::string text;
    for (const OutputByte& b : output_) text += char(b.byte);
    return text;
}

// Text after the last CR is not yet a line and is left out. Two CRs in a row give an empty string,
// and LF bytes stay inside the text.
std::vector<std::string> SimulatedBoard::Lines() const {
    std::vector<std::string> lines;
    std::string line;
    for (const OutputByte& b : output_) {
        if (b.byte == '\r') {
            lines.push_back(line);
            line.clear();
        } else {
            line += char(b.byte);
        }
    }
    return lines;
}

uint8_t SimulatedBoard::ReadEecr(avr_t* avr, uint16_t addr, void* self) {
    auto* board = static_cast<SimulatedBoard*>(self);
    // simavr sets EEPE when its "EEPROM ready" interrupt comes, 3.4 ms after
    // a write, and leaves it set: EEPE is ours.
    uint8_t value = uint8_t(avr->data[addr] & ~EEPE);
    if (avr->cycle < board->eepromBusyUntil_) value |= EEPE;
    return value;
}

// A write starts when EEPE is set at most four cycles after EEMPE.
void SimulatedBoard::OnEecrWrite(avr_t* avr, uint16_t, uint8_t value, void* self) {
    auto* board = static_cast<SimulatedBoard*>(self);
    const uint64_t now = avr->cycle;
    // A write that sets EEMPE without EEPE only records its cycle.
    if ((value & EEMPE) && !(value & EEPE)) {
        board->eempeAt_ = now;
        return;
    }
    // EEPE starts a write only within 4 cycles of the recorded EEMPE. For example, with EEMPE at
    // cycle 100, EEPE at 104 counts and at 105 is ignored.
    if (!(value & EEPE) || now > board->eempeAt_ + 4) return;
    if (now < board->eepromBusyUntil_) ++board->eepromWritesWhileBusy_;
    ++board->eepromWrites_;
    // A write started while busy is counted separately and moves the busy window out from now.
    board->eepromBusyUntil_ = now + kEepromWriteCycles;
}

std::vector<uint8_t> SimulatedBoard::Eeprom() const {
    avr_eeprom_desc_t desc{};
    desc.ee = nullptr;
    desc.offset = 0;
    desc.size = 1;
    avr_ioctl(avr_, AVR_IOCTL_EEPROM_GET, &desc);
    // If simavr returns no buffer, the result is empty; otherwise the whole kEepromSize bytes are
    // copied.
    if (!desc.ee) return {};
    return std::vector<uint8_t>(desc.ee, desc.ee + kEepromSize);
}

void SimulatedBoard::OnPortWrite(avr_irq_t*, uint32_t value, void* hook) {
    const auto* h = static_cast<PortHook*>(hook);
    const uint8_t* d = h->board->avr_->data;
    // The IRQ carries only the register being written, so the other one is read from the register
    // file and DrivePins gets the pair about to take effect.
    const uint8_t port = h->ddr ? d[PortRegister(h->port)] : uint8_t(value);
    const uint8_t ddr = h->ddr ? uint8_t(value) : d[DdrRegister(h->port)];
    h->board->DrivePins(h->port, port, ddr);
    if (h->port == 'B') {
        // The LED is PB5, and it is lit only when that bit is both an output and high.
        // ledSwitchOns_ counts off-to-on changes, so rewriting an LED that is already lit adds
        // nothing.
        const bool led = (port & ddr & (1 << 5)) != 0;
        if (led && !h->board->led_) ++h->board->ledSwitchOns_;
        h->board->led_ = led;
    }
}

void SimulatedBoard::DrivePins(char name, uint8_t port, uint8_t ddr) {
    avr_ioport_external_t external{};
    external.name = uint8_t(name);
    uint8_t mask = 0, value = 0;
    for (int pin = 0; pin < 8; ++pin) {
        const PinPlace place = PlaceOf(pin);
        if (place.port != name) continue;
        const uint8_t bit = uint8_t(1u << place.bit);
        bool high = false;
        // A pin set to High or Low stays at that level whatever the registers say. An Open pin
        // follows its PORT bit, which is the level it drives when it is an output.
        switch (pins_[pin]) {
        case PinLevel::High: high = true; break;
        case PinLevel::Low: high = false; break;
        case PinLevel::Open: high = (port & bit) != 0; break;  // the pull-up, or nothing: low
        }
        // Every header bit of this port goes into the external mask, so simavr takes these levels
        // for all of them; port bits outside the header are left out.
        mask |= bit;
        if (high) value |= bit;
        // Inputs take the level now; simavr itself never lowers a pin.
        if (!(ddr & bit))
            avr_raise_irq(avr_io_getirq(avr_, AVR_IOCTL_IOPORT_GETIRQ(name), place.bit), high ? 1 : 0);
    }
    external.mask = mask;
    external.value = value;
    avr_ioctl(avr_, AVR_IOCTL_IOPORT_SET_EXTERNAL(name), &external);
}

void SimulatedBoard::SetPin(int pin, PinLevel drive) {
    // pins_.at throws for a pin outside 0..7, before PlaceOf is reached.
    pins_.at(size_t(pin)) = drive;
    const char port = PlaceOf(pin).port;
    // The whole port is reapplied with its current registers, so the new level takes effect
    // without waiting for a register write.
    DrivePins(port, avr_->data[PortRegister(port)], avr_->data[DdrRegister(port)]);
}

void SimulatedBoard::SetAnalog(int input, uint8_t value) {
    // The middle of the four 10-bit codes that divide down to `value`.
    const double code = 4.0 * value + 2.0;
    // For example, value 100 gives code 402, and 402 × 5000 / 1024 rounds to 1963 mV. Converting
    // back, 1963 × 1024 / 5000 ≈ 402, and dividing by 4 gives 100.
    const uint32_t mv = uint32_t(std::lround(code * kAvccMv / 1024.0));
    avr_raise_irq(avr_io_getirq(avr_, AVR_IOCTL_ADC_GETIRQ, ADC_IRQ_ADC0 + input), mv);
}

uint8_t SimulatedBoard::PinRead(char name) const {
    const uint8_t* d = avr_->data;
    const uint8_t ddr = d[DdrRegister(name)];
    // Input bits come from PIN and output bits from PORT, so an output reads the level it drives.
    return uint8_t((d[PinRegister(name)] & ~ddr) | (d[PortRegister(name)] & ddr));
}

uint8_t SimulatedBoard::Pdir() const {
    const uint8_t* d = avr_->data;
    // Packs in header order: PD2..PD7 go to bits 0..5 and PB0..PB1 to bits 6..7. For example, DDRD
    // 0x0C with DDRB 0x01 gives 0x43.
    return uint8_t((d[DDRD] >> 2) | (d[DDRB] << 6));
}

uint8_t SimulatedBoard::Levels() const { return uint8_t((PinRead('D') >> 2) | (PinRead('B') << 6)); }

uint8_t SimulatedBoard::Pullups() const {
    const uint8_t* d = avr_->data;
    const uint8_t port = uint8_t((d[PORTD] >> 2) | (d[PORTB] << 6));
    // A PORT bit counts as a pull-up only on an input, so output bits are masked out by Pdir.
    return uint8_t(port & ~Pdir());
}

bool SimulatedBoard::Led() const {
    const uint8_t* d = avr_->data;
    return (d[DDRB] & (1 << 5)) && (d[PORTB] & (1 << 5));
}

int SimulatedBoard::PwmDuty(int output) const {
    const uint8_t* d = avr_->data;
    // Output 1 needs WGM13:10 = 1011 and COM1B = 10. The duty is OCR1B scaled against TOP and
    // capped at TOP; for example, TOP 400 and OCR1B 100 give 255 × 0.25 = 63.75, which rounds to
    // 64. Any other output number is read as timer 2.
    if (output == 1) {
        // Phase-correct PWM with TOP = OCR1A (mode 11), OC1B non-inverting.
        const bool mode11 = (d[TCCR1A] & 0x03) == 0x03 && (d[TCCR1B] & 0x18) == 0x10;
        const bool connected = (d[TCCR1A] & 0x30) == 0x20;
        const unsigned top = d[OCR1AL] | unsigned(d[OCR1AH]) << 8;
        if (!mode11 || !connected || top == 0) return -1;
        const unsigned ocr = d[OCR1BL] | unsigned(d[OCR1BH]) << 8;
        return int(std::lround(255.0 * std::min(ocr, top) / top));
    }
    // Phase-correct 8-bit PWM (mode 1), OC2A non-inverting.
    const bool mode1 = (d[TCCR2A] & 0x03) == 0x01 && (d[TCCR2B] & 0x08) == 0;
    const bool connected = (d[TCCR2A] & 0xC0) == 0x80;
    if (!mode1 || !connected) return -1;
    // With TOP fixed at 255 in mode 1, OCR2A is already the duty in 255ths.
    return d[OCR2A];
}

double SimulatedBoard::PwmHz(int output) const {
    const uint8_t* d = avr_->data;
    if (output == 1) {
        static constexpr unsigned kPrescale[] = {0, 1, 8, 64, 256, 1024, 0, 0};
        const unsigned prescale = kPrescale[d[TCCR1B] & 0x07];
        const unsigned top = d[OCR1AL] | unsigned(d[OCR1AH]) << 8;
        // Phase-correct counting goes up and then down, so a period is 2 × prescale × TOP cycles.
        // Clock selects with no prescaler map to 0 and give 0 Hz. The timer mode is not checked
        // here.
        return prescale && top ? double(kClockHz) / (2.0 * prescale * top) : 0;
    }
    static constexpr unsigned kPrescale[] = {0, 1, 8, 32, 64, 128, 256, 1024};
    const unsigned prescale = kPrescale[d[TCCR2B] & 0x07];
    // Timer 2 has its own prescaler table. For example, at 16 MHz, prescale 64 gives 16e6 / (2 ×
    // 64 × 255) ≈ 490.2 Hz.
    return prescale ? double(kClockHz) / (2.0 * prescale * 255) : 0;
}

// The path is set by the build through the macro TARNWICK_FIRMWARE_ELF.
std::string FirmwareElf() { return TARNWICK_FIRMWARE_ELF; }

}  // namespace tarnwick::firmware::testing
