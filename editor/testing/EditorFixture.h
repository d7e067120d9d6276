#pragma once
// What the editor window tests share: a private working directory (the
// settings file is read from there), dialogs answered by the test, and a
// serial port that records its calls instead of touching a device.
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <memory>
#include <optional>

#include "winkit/testing/FakeDialogs.h"
#include "editor/Fennick.h"
#include "link/SerialPortOps.h"
#include "simwin/Unit2.h"

struct FakeSerial : tarnwick::SerialPortOps {
    QStringList calls;
    int openResult = 0;
    int sendsThatGoThrough = -1;  // then every send fails (the board is gone); -1: all go through

    int OpenCom(const char* settings) override;
    void CloseCom() override;
    int ReadByte() override { return -1; }
    bool SendString(const char* text) override;
    void ClearBuffers() override {}
    unsigned BytesWaiting() override { return 0; }
    void SetDtr(int on) override;
    void SetRts(int on) override;
    void TimeInit() override;
    double TimeMs() override { return 0; }
    void Delay(double) override {}
};

// One test's world: working directory, fakes, and the two windows.
class EditorWorld {
public:
    EditorWorld();
    ~EditorWorld();

    // Writes a file into the working directory, bytes as given.
    void WriteFile(const QString& name, const QByteArray& bytes) const;
    QByteArray ReadFile(const QString& name) const;
    QString Path(const QString& name) const { return dir_.filePath(name); }

    // Creates the editor window (running its FormCreate), then the simulator window.
    TForm1& Start(int openResult = 0);

    // Presses the command button carrying `tag` with the given operand fields set first.
    void Press(int tag, const QString& edit1 = QString());
    QStringList Listing() const;
    int SelectedRow() const;

    FakeDialogs dialogs;
    FakeSerial serial;
    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<TForm2> Form2;

private:
    QTemporaryDir dir_;
    QString previousDir_;
};
