#pragma once
// The modal dialogs the windows use, behind one seam so that tests can answer
// them without a real dialog. The standard implementation runs Qt's modal
// dialogs, whose nested event loop keeps timers ticking while they are open.
#include <optional>
#include <string>

namespace winkit {

// The answers to a question about unsaved work.
enum class SaveAnswer { Save, Discard, Cancel };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A modal message box with one text and OK; returns when it was closed.
    virtual void ShowMessage(const std::string& text) = 0;
    // The application's standard dialog for an error no handler caught.
    virtual void ShowError(const std::string& text) = 0;
    // File dialogs proposing `preset` (a name, a folder ending in a path
    // delimiter, or a pattern such as "*.fnk") and offering files matching
    // `filter` (Qt's form: "Programs (*.fnk);;All files (*)"); nothing when
    // cancelled. The save dialog adds the first filter's extension to a
    // typed name without one.
    virtual std::optional<std::string> OpenFileName(const std::string& preset, const std::string& filter) = 0;
    virtual std::optional<std::string> SaveFileName(const std::string& preset, const std::string& filter) = 0;
    // A modal question with the buttons Save, Discard and Cancel; closing the
    // box without a choice is Cancel.
    virtual SaveAnswer AskSave(const std::string& question) = 0;
};

class QtDialogs : public Dialogs {
public:
    void ShowMessage(const std::string& text) override;
    void ShowError(const std::string& text) override;
    std::optional<std::string> OpenFileName(const std::string& preset, const std::string& filter) override;
    std::optional<std::string> SaveFileName(const std::string& preset, const std::string& filter) override;
    SaveAnswer AskSave(const std::string& question) override;
};

// The dialogs in use: the standard ones unless replaced.
Dialogs& CurrentDialogs();
// Replaces the dialogs (tests); nullptr goes back to the standard ones.
void SetDialogs(Dialogs* dialogs);

}  // namespace winkit
