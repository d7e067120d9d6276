#pragma once
// The headless simulator with the step's display turned into lines of text:
// for each step Label1, a tab and Label8, then "Print " and the value when
// the step's "Print A" wrote Edit8.
#include <ostream>
#include <string>

#include "sim/HeadlessSimulator.h"

namespace tarnwick::cli {

class TracingSimulator : public HeadlessSimulator {
public:
    explicit TracingSimulator(std::ostream& out) : out_(out) {}

    bool tracing = false;  // off while loading and resetting

    // A line could not be written (the reader of the output went away): the
    // run was stopped there.
    bool OutputFailed() const { return outputFailed_; }

    void SetEdit8(const std::string& text) override;
    void SetLabel8(const std::string& caption) override;

private:
    std::ostream& out_;
    bool printed_ = false;  // Edit8 was written in the current step
    bool outputFailed_ = false;

    void StopRun();
};

}  // namespace tarnwick::cli
