#pragma once
// `tarnwick FILE`: the program file named on the command line is opened as
// Open opens a chosen file, once the event loop runs (the window is up).
#include <optional>
#include <string>

class TForm1;

// `file` as ReadStartArguments found it (after "--" it may begin with "-").
// With no file nothing happens. A file that cannot be read is named on
// standard error and then treated as Open treats it (no listing change).
void OpenFileGivenAtStart(TForm1& form, const std::optional<std::string>& file);
