/*
 * Implements the test world's recording serial port and the setup around the two editor windows.
 * FakeSerial appends each call and its argument to calls so tests can compare the sequence.
 * EditorWorld moves into its temporary directory and installs the fake dialogs for its lifetime.
 * Start must run before Press, Listing or SelectedRow, which all go through Form1.
 */
#include "editor/testing/EditorFixture.h"

#include <QFile>
#include <QPushButton>
#include <QTest>

int FakeSerial::OpenCom(const char* settings) {
    calls << QString("OpenCom %1").arg(settings);
    return openResult;
}

void FakeSerial::CloseCom() { calls << "CloseCom"; }
bool FakeSerial::SendString(const char* text) {
    calls << QString("SendString %1").arg(text);
    // For example, with 2 the first two sends succeed and every later one fails.
    if (sendsThatGoThrough < 0) return true;
    if (sendsThatGoThrough == 0) return false;
    --sendsThatGoThrough;
    return true;
}
void FakeSerial::SetDtr(int on) { calls << QString("SetDtr %1").arg(on); }
void FakeSerial::SetRts(int on) { calls << QString("SetRts %1").arg(on); }
void FakeSerial::TimeInit() { calls << "TimeInit"; }

// The old directory is read in the initializer, before the body switches to the temporary one, so
// the destructor can go back to it.
EditorWorld::EditorWorld() : previousDir_(QDir::currentPath()) {
    QDir::setCurrent(dir_.path());
    winkit::SetDialogs(&dialogs);
}

EditorWorld::~EditorWorld() {
    // The windows are destroyed first, while the fake dialogs are still installed and the
    // directory is still the temporary one.
    Form1.reset();
    Form2.reset();
    winkit::SetDialogs(nullptr);
    QDir::setCurrent(previousDir_);
}

void EditorWorld::WriteFile(const QString& name, const QByteArray& bytes) const {
    QFile f(dir_.filePath(name));
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write test file");
    f.write(bytes);
}

QByteArray EditorWorld::ReadFile(const QString& name) const {
    QFile f(dir_.filePath(name));
    // A file that cannot be opened reads as "<missing>", so a comparison with it fails and shows
    // the cause.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TForm1& EditorWorld::Start(int openResult) {
    // Set before the window is built, because building it runs FormCreate.
    serial.openResult = openResult;
    Form1 = std::make_unique<TForm1>(serial);
    Form2 = std::make_unique<TForm2>();
    Form1->Form2 = Form2.get();
    Form2->Form1 = Form1.get();
    return *Form1;
}

void EditorWorld::Press(int tag, const QString& edit1) {
    // A null edit1 leaves Edit1 as it is; an empty, non-null one clears it.
    if (!edit1.isNull()) Form1->Edit1->setText(edit1);
    for (QPushButton* b : Form1->findChildren<QPushButton*>())
        if (b->property("Tag").isValid() && b->property("Tag").toInt() == tag) {
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
    // Reached only when no button carries the tag; the test aborts.
    qFatal("no button with tag %d", tag);
}

QStringList EditorWorld::Listing() const {
    QStringList lines;
    for (int i = 0; i < Form1->ListBox1->count(); ++i) lines << Form1->ListBox1->item(i)->text();
    return lines;
}

int EditorWorld::SelectedRow() const {
    QList<QListWidgetItem*> items = Form1->ListBox1->selectedItems();
    // -1 when nothing is selected; otherwise the row of the first selected item.
    return items.isEmpty() ? -1 : Form1->ListBox1->row(items.first());
}
