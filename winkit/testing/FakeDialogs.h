#pragma once
// Dialogs answered by the test: what they were asked is recorded, and the
// answers come from queues the test fills.
#include <QStringList>
#include <deque>
#include <optional>
#include <string>

#include "winkit/Dialogs.h"

struct FakeDialogs : winkit::Dialogs {
    QStringList messages, errors;
    QStringList openPresets, savePresets;
    std::deque<std::optional<std::string>> openAnswers, saveAnswers;  // nullopt: cancelled
    QStringList questions;
    std::deque<winkit::SaveAnswer> saveQuestionAnswers;  // none left: Cancel

    void ShowMessage(const std::string& text) override;
    void ShowError(const std::string& text) override;
    std::optional<std::string> OpenFileName(const std::string& preset, const std::string& filter) override;
    std::optional<std::string> SaveFileName(const std::string& preset, const std::string& filter) override;
    winkit::SaveAnswer AskSave(const std::string& question) override;
};
