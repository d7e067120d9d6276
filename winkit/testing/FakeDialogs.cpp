/*
 * Each call appends its text or question to a list. The file and save questions then pop the
 * oldest queued answer, falling back to nullopt or Cancel once the queue is empty.
 */
#include "winkit/testing/FakeDialogs.h"

void FakeDialogs::ShowMessage(const std::string& text) {
    messages << QString::fromStdString(text);
}

void FakeDialogs::ShowError(const std::string& text) {
    errors << QString::fromStdString(text);
}

std::optional<std::string> FakeDialogs::OpenFileName(const std::string& preset, const std::string& filter) {
    // Preset and filter are recorded as one string joined by " | ", so "a.txt" with "*.txt" is
    // stored as "a.txt | *.txt".
    openPresets << QString::fromStdString(preset + " | " + filter);
    if (openAnswers.empty()) return std::nullopt;
    auto answer = openAnswers.front();
    openAnswers.pop_front();
    return answer;
}

std::optional<std::string> FakeDialogs::SaveFileName(const std::string& preset, const std::string& filter) {
    savePresets << QString::fromStdString(preset + " | " + filter);
    if (saveAnswers.empty()) return std::nullopt;
    auto answer = saveAnswers.front();
    saveAnswers.pop_front();
    return answer;
}

winkit::SaveAnswer FakeDialogs::AskSave(const std::string& question) {
    questions << QString::fromStdString(question);
    if (saveQuestionAnswers.empty()) return winkit::SaveAnswer::Cancel;
    const winkit::SaveAnswer answer = saveQuestionAnswers.front();
    saveQuestionAnswers.pop_front();
    return answer;
}
