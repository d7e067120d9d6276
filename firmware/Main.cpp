// The board's interpreter: takes what the link brings, keeps the EEPROM
// writer going, and runs the machine in between; it sleeps when idle.
#include <avr/interrupt.h>
#include <avr/sleep.h>

#include "firmware/Adc.h"
#include "firmware/Clock.h"
#include "firmware/LinkLetters.h"
#include "firmware/LinkReader.h"
#include "firmware/Machine.h"
#include "firmware/Pins.h"
#include "firmware/ProgramStore.h"
#include "firmware/Pwm.h"
#include "firmware/Uart.h"

namespace tarnwick {
namespace firmware {
namespace {

enum class Run : uint8_t { Stopped, Running, Delaying };

Machine gMachine;
LinkReader gReader;
clock::Delay gDelay;
Run gRun = Run::Stopped;
bool gPaused = false;
bool gStoring = false;  // the upload under way goes into the EEPROM too

void ShowRunning() { pins::SetLed(gRun != Run::Stopped && !gPaused); }

// From address 0 with the registers a start clears, and both PWM outputs low.
void StartProgram() {
    Reset(gMachine);
    pwm::Set1(0);
    pwm::Set2(0);
    gPaused = false;
    gRun = Run::Running;
    ShowRunning();
}

void StopProgram() {
    gRun = Run::Stopped;
    ShowRunning();
}

void Handle(const LinkEvent& e) {
    switch (e.kind) {
    case LinkEvent::None: break;
    case LinkEvent::Pause:
        gPaused = true;
        ShowRunning();
        break;
    case LinkEvent::Go:
        gPaused = false;
        ShowRunning();
        break;
    case LinkEvent::Value: gMachine.inputValue = e.value; break;
    case LinkEvent::UploadBegin:
        // The words arrive into program memory: what ran there stops.
        StopProgram();
        store::Abandon();
        gStoring = e.letter == kEepromLetter;
        break;
    case LinkEvent::Counted:
        gMachine.end = uint8_t(e.count - 1);
        if (gStoring) store::Begin(e.count);
        if (e.count == 0 && gStoring) store::Complete();  // an empty program: nothing runs
        break;
    case LinkEvent::Word:
        gMachine.code[uint8_t(e.index)] = uint8_t(e.word >> 8);
        gMachine.arg[uint8_t(e.index)] = uint8_t(e.word);
        if (gStoring) store::Received(e.index + 1);
        if (e.last) {
            if (gStoring) store::Complete();
            StartProgram();
        }
        break;
    case LinkEvent::Broken:
        if (gStoring) store::Abandon();
        gStoring = false;
        break;
    }
}

// Steps until the machine stops or waits, a byte arrives, or the EEPROM
// writer has work.
void RunSteps() {
    do {
        const StepResult r = Step(gMachine);
        if (r.end == StepEnd::Delay) {
            gDelay.Begin(r.delayMs);
            gRun = Run::Delaying;
            return;
        }
        if (r.end == StepEnd::Stop) {
            StopProgram();
            return;
        }
    } while (!uart::Pending() && !store::Busy());
}

// Sleeps until the next interrupt (a received byte, the millisecond tick).
void Idle() {
    cli();
    if (uart::Pending()) {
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
    if (store::Load(gMachine) > 0) StartProgram();

    for (;;) {
        while (uart::Pending()) Handle(gReader.Feed(uart::Take(), clock::Millis()));
        store::Poll(gMachine);
        if (gRun == Run::Delaying && gDelay.Over(gPaused)) gRun = Run::Running;
        if (gRun == Run::Running && !gPaused) {
            RunSteps();
            continue;
        }
        Handle(gReader.Tick(clock::Millis()));
        const bool soon = gRun == Run::Delaying && !gPaused && gDelay.Close();
        if (!soon && !store::Busy()) Idle();
    }
}
