// Handlers of the device link: upload, device commands, port and board
// selection, terminal. What goes over the wire, in which order and with
// which pauses is the link's; the window hands it the listing and Edit8.
#include "winkit/ComboText.h"
#include "link/DeviceCommands.h"
#include "editor/Fennick.h"
#include "editor/LineEditTerminal.h"
#include "link/OpenDevicePort.h"
#include "link/TerminalTick.h"
#include "winkit/Text.h"
#include "simwin/Unit2.h"
#include "link/ValueEntry.h"

using winkit::S;

void TForm1::OpenDevicePort(bool announce) {
    LineEditTerminal edit8(Edit8);
    tarnwick::OpenDevicePort(link, port_, edit8, announce);
    ShowOpenError();
}

// Edit8 says "COM error"; its tooltip says why. With the port open it says
// what the field is.
void TForm1::ShowOpenError() {
    Edit8->setToolTip(link.PortOpened ? QString(kEdit8ToolTip) : winkit::Q(port_.LastOpenError().text));
}

void TForm1::UploadProgram(const tarnwick::UploadPacing& pacing) {
    LineEditTerminal edit8(Edit8);
    // The upload runs to its end regardless; a board that went away shows
    // once it is over, and is cleared with the echo a second later.
    const bool sent = tarnwick::UploadProgram(link, port_, edit8, program.lines, pacing);
    ShowOpenError();
    if (!sent) edit8.SetText("COM error");
}

void TForm1::Button62Click() { UploadProgram(tarnwick::kRunPacing); }
void TForm1::Button63Click() { UploadProgram(tarnwick::kEepromPacing); }
void TForm1::Button64Click() { tarnwick::SendStop(port_); }
void TForm1::Button65Click() { tarnwick::SendGo(port_); }

void TForm1::ComboBox1Change() {
    link.ComPortName = S(winkit::ComboText(ComboBox2));
    link.DeviceType = S(ComboBox1->currentText());
    OpenDevicePort(true);
}

void TForm1::ComboBox2Change() { ComboBox1Change(); }

void TForm1::Edit9Change() {
    const QString text = Edit9->text();
    if (text.endsWith(QChar('\r'))) Edit8->setText(text);
}

void TForm1::Edit9KeyDown(int key) {
    if (key != 13) return;
    const auto input = tarnwick::SendValue(port_, S(Edit9->text()));
    if (input && Form2) Form2->SetInputValue(*input);
}

void TForm1::Timer1Timer() {
    LineEditTerminal edit8(Edit8);
    tarnwick::TerminalTick(link, port_, edit8);
}
