// The board's interpreter: takes what the link brings, keeps the EEPROM
// writer going, and runs the machine in between; it sleeps when idle.
#include <avr/interrupt.h>
#include <avr/sleep.h>

#include "firmware/Adc.h"
#include "firmware/Clock.h"
#include "link/WireProtocol.h"
#include "firmware/LinkReader.h"
#include "firmware/Machine.h"
#include "firmware/Pins.h"
#include "firmware/ProgramStore.h"
#include "firmware/Pwm.h"
#include "firmware/Uart.h"

namespace tarnwick {
namespace firmware {
namespace {

enum class State : uint8_t { Stopped, Running, Delaying };

LinkReader gReader;
clock::Delay gDelay;
State gState = State::Stopped;
bool gPaused = false;
bool gStoring = false;  // the upload under way goes into the EEPROM too

void ShowRunning() { pins::SetLed(gState != State::Stopped && !gPaused); }

// From address 0 with the registers a start clears, and both PWM outputs low.
void StartProgram() {
    Reset();
    pwm::Set1(0);
    pwm::Set2(0);
    gPaused = false;
    gState = State::Running;
    ShowRunning();
}

void StopProgram() {
    gState = State::Stopped;
    ShowRunning();
}

void Handle(LinkReader::Event e) {
    switch (e) {
    case LinkReader::None: break;
    case LinkReader::Pause:
        gPaused = true;
        ShowRunning();
        break;
    case LinkReader::Go:
        gPaused = false;
        ShowRunning();
        break;
    case LinkReader::Value: gMachine.inputValue = gReader.ValueLow8(); break;
    case LinkReader::UploadBegin:
        // The words arrive into program memory: what ran there stops.
        StopProgram();
        store::Abandon();
        gStoring = gReader.Letter() == wire::kEepromLetter;
        break;
    case LinkReader::Counted:
        gMachine.end = uint8_t(gReader.Count() - 1);
        if (!gStoring) break;
        store::Begin(gReader.Count());
        if (gReader.Count() == 0) store::Complete();  // an empty program: nothing runs
        break;
    case LinkReader::Word:
    case LinkReader::LastWord:
        gMachine.code[gReader.WordAddress()] = uint8_t(gReader.WordValue() >> 8);
        gMachine.arg[gReader.WordAddress()] = uint8_t(gReader.WordValue());
        if (gStoring) store::Received(gReader.Received());
        if (e == LinkReader::Word) break;
        if (gStoring) store::Complete();
        StartProgram();
        break;
    case LinkReader::Broken:
        if (gStoring) store::Abandon();
        gStoring = false;
        break;
    }
}

// Takes the bytes that have come, up to the end of a line, so that the
// EEPROM writer gets its turn once a word is in.
inline void ReadLink() {
    while (uart::Pending()) {
        const LinkReader::Event e = gReader.Read();
        if (e != LinkReader::None) {
            Handle(e);
            return;
        }
    }
}

void RunProgram() {
    switch (Run()) {
    case RunEnd::Yield: break;
    case RunEnd::Delay:
        gDelay.Begin(gMachine.delayMs);
        gState = State::Delaying;
        break;
    case RunEnd::Stop: StopProgram(); break;
    }
}

// Sleeps until the next interrupt (a received byte, the millisecond tick,
// the EEPROM ready).
void Idle() {
    cli();
    if (uart::Pending() || store::Wake()) {
        sei();
        return;
    }
    sleep_enable();
    sei();  // takes effect after the next instruction: no interrupt slips in between
    sleep_cpu();
    sleep_disable();
}

}  // namespace
}  // namespace firmware
}  // namespace tarnwick

int main() {
    using namespace tarnwick::firmware;
    clock::Start();
    uart::Start();
    pins::StartLed();
    pwm::Start();
    adc::Start();
    set_sleep_mode(SLEEP_MODE_IDLE);
    sei();
    // As after a reset: a program kept in the EEPROM starts at once.
    if (store::Load(gMachine) > 0) StartProgram();

    for (;;) {
        ReadLink();
        store::Poll(gMachine);
        if (uart::Pending()) continue;
        if (gState == State::Delaying) {
            bool over = gDelay.Over(gPaused);
            // The last millisecond of a delay is watched closely, not slept through.
            while (!over && !gPaused && gDelay.Close() && !uart::Pending()) over = gDelay.Over(false);
            if (over) gState = State::Running;
        }
        if (gState == State::Running && !gPaused) {
            RunProgram();
            continue;
        }
        Handle(gReader.Tick(clock::Millis()));
        Idle();
    }
}
