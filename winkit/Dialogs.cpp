/*
 * Runs Qt's modal dialogs behind the Dialogs interface and keeps the process-wide choice of which
 * Dialogs object answers. Each dialog is parented to the active window. Text crosses between
 * std::string and QString through Q and S, and a null QString from a file dialog means it was
 * cancelled. CurrentDialogs returns the object SetDialogs installed, or a static QtDialogs made on
 * first use.
 */
#include "winkit/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QRegularExpression>

#include "winkit/Text.h"

namespace winkit {
namespace {

// Not owned: the caller of SetDialogs keeps the object alive until it sets nullptr again.
Dialogs* current = nullptr;

QString Title() {
    return QApplication::applicationName();
}

// A pattern is no file name to propose: the dialog then starts in the
// working directory with the pattern as its filter.
QString StartPath(const std::string& preset) {
    // "*.fnk" gives an empty start path, while "out.fnk" or a folder is passed on unchanged.
    return preset.find('*') == std::string::npos ? Q(preset) : QString();
}

std::optional<std::string> Chosen(const QString& name) {
    // A cancelled file dialog gives a null string, which is told apart from an empty one here.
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
    QFileDialog dialog(QApplication::activeWindow(), QString(), StartPath(preset), Q(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // "*.fnk" from "Programs (*.fnk);;…": the extension a typed name gets.
    const QString first = Q(filter).section(";;", 0, 0);
    const qsizetype star = first.indexOf("*.");
    // For "Programs (*.fnk);;All files (*)", first is "Programs (*.fnk)". The text after "*." is
    // "fnk)", which is cut at the first space, ')' or ';' to give "fnk". A filter with no "*."
    // sets no suffix.
    if (star >= 0) dialog.setDefaultSuffix(first.mid(star + 2).section(QRegularExpression("[ );]"), 0, 0));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return S(dialog.selectedFiles().first());
}

SaveAnswer QtDialogs::AskSave(const std::string& question) {
    const auto button = QMessageBox::question(QApplication::activeWindow(), Title(), Q(question),
                                              QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                              QMessageBox::Save);
    if (button == QMessageBox::Save) return SaveAnswer::Save;
    if (button == QMessageBox::Discard) return SaveAnswer::Discard;
    // Any other result, including closing the box without a button, counts as Cancel.
    return SaveAnswer::Cancel;
}

Dialogs& CurrentDialogs() {
    static QtDialogs standard;
    return current ? *current : standard;
}

void SetDialogs(Dialogs* dialogs) {
    current = dialogs;
}

}  // namespace winkit
