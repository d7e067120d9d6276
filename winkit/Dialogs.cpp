#include "Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include "Text.h"

namespace winkit {
namespace {

Dialogs* current = nullptr;

QString Title() {
    return QApplication::applicationName();
}

// A pattern is no file name to propose: the dialog then starts in the
// working directory with the pattern as its filter.
QString StartPath(const std::string& preset) {
    return preset.find('*') == std::string::npos ? Q(preset) : QString();
}

std::optional<std::string> Chosen(const QString& name) {
    if (name.isNull()) return std::nullopt;
    return S(name);
}

}  // namespace

void QtDialogs::ShowMessage(const std::string& text) {
    QMessageBox::information(QApplication::activeWindow(), Title(), Q(text), QMessageBox::Ok);
}

void QtDialogs::ShowError(const std::string& text) {
    QMessageBox::critical(QApplication::activeWindow(), QObject::tr("Error"), Q(text), QMessageBox::Ok);
}

std::optional<std::string> QtDialogs::OpenFileName(const std::string& preset, const std::string& filter) {
    return Chosen(QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), StartPath(preset), Q(filter)));
}

std::optional<std::string> QtDialogs::SaveFileName(const std::string& preset, const std::string& filter) {
    return Chosen(QFileDialog::getSaveFileName(QApplication::activeWindow(), QString(), StartPath(preset), Q(filter)));
}

Dialogs& CurrentDialogs() {
    static QtDialogs standard;
    return current ? *current : standard;
}

void SetDialogs(Dialogs* dialogs) {
    current = dialogs;
}

}  // namespace winkit
