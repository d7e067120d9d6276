/*
 * Turns the arguments after the program name into a StartRequest and answers the requests that
 * need no window. ReadStartArguments walks the arguments once and returns at the first help,
 * version or wrong usage, so whichever of these comes first decides the request.
 * AnswerWithoutWindow then prints for those kinds and gives the exit status, or nothing for
 * OpenWindow.
 */
#include "editor/StartOptions.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "model/QuoteText.h"

namespace tarnwick {

namespace {

const char* const kUsage = "usage: tarnwick [--help] [--version] [--] [FILE]\n";

const char* const kHelp =
    "usage: tarnwick [--] [FILE]\n"
    "       tarnwick --help | --version\n"
    "Opens the editor window; with FILE (a program file, *.fnk) it opens that\n"
    "file as the Open button does. A FILE that begins with \"-\" follows \"--\".\n"
    "Qt's own options (for example -platform offscreen) may come before FILE.\n"
    "\n"
    "  --help, -h  this text\n"
    "  --version   the version\n"
    "Exit status: 0, or 64 for wrong usage.\n";

// Qt's options, taken with one or two dashes; those of the first list take
// a value, as the next argument or after "=".
constexpr std::string_view kQtOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon",
    "qwindowtitle", "session", "style", "stylesheet", "display", "geometry", "name", "title",
    "qmljsdebugger", "dialogs", "fontengine",
};
constexpr std::string_view kQtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};

template <size_t N>
bool Names(const std::string_view (&names)[N], std::string_view name) {
    // An exact, case-sensitive match against each listed name in turn.
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

StartRequest Wrong(std::string what) { return {StartRequest::Kind::WrongUsage, std::nullopt, std::move(what)}; }

}  // namespace

// options turns false at "--" and stays false, so every later argument goes through the FILE
// branch.
StartRequest ReadStartArguments(const std::vector<std::string>& args, bool qtOptionsIn) {
    StartRequest request;
    bool options = true;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" is one character long, so it counts as a FILE, not as an option.
        const bool isOption = options && arg.size() > 1 && arg[0] == '-';
        if (!isOption) {
            // With Qt's options still in, a word may be the value of one.
            if (qtOptionsIn) continue;
            // For example, {"a.fnk", "b.fnk"} with qtOptionsIn false gives WrongUsage naming
            // b.fnk.
            if (request.file) return Wrong("more than one FILE: '" + QuoteText(arg) + "'");
            request.file = arg;
            continue;
        }
        if (arg == "--") {
            options = false;
            continue;
        }
        // Checked before anything else about the option, so "--help --bogus" gives Help and
        // "--bogus --help" gives WrongUsage.
        if (arg == "--help" || arg == "-h") return {StartRequest::Kind::Help, std::nullopt, {}};
        if (arg == "--version") return {StartRequest::Kind::Version, std::nullopt, {}};
        const bool twoDashes = arg[1] == '-';
        const std::string_view body = std::string_view(arg).substr(twoDashes ? 2 : 1);
        // For "--platform=offscreen", body is "platform=offscreen" and name is "platform"; with no
        // "=", find gives npos and name is the whole body.
        const std::string_view name = body.substr(0, body.find('='));
        if (qtOptionsIn && Names(kQtOptionsWithValue, name)) {
            // Only without "=" is the value the next argument: "-platform offscreen" moves i past
            // "offscreen", and a trailing "-platform" simply ends the loop.
            if (name.size() == body.size()) ++i;  // the value follows
            continue;
        }
        // Any one-dash option is passed over while Qt's options are in, but an unknown two-dash
        // one reaches the error below.
        if (qtOptionsIn && (Names(kQtFlags, name) || !twoDashes)) continue;  // Qt decides on "-x"
        return Wrong("unknown option '" + QuoteText(arg) + "'");
    }
    return request;
}

std::optional<int> AnswerWithoutWindow(const StartRequest& request, std::ostream& out, std::ostream& err) {
    switch (request.kind) {
    case StartRequest::Kind::OpenWindow: return std::nullopt;
    case StartRequest::Kind::Help: out << kHelp; break;
    case StartRequest::Kind::Version: out << "tarnwick " << TARNWICK_VERSION << "\n"; break;
    case StartRequest::Kind::WrongUsage:
        err << "tarnwick: " << request.wrong << "\n" << kUsage;
        return kStartUsageError;
    }
    // Flushing before the stream is tested makes a failed write give status 1 instead of 0.
    out.flush();
    return out ? 0 : 1;
}

}  // namespace tarnwick
