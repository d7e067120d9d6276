#include "editor/Fennick.h"

#include <QCloseEvent>
#include <QScrollBar>
#include <vector>

#include "winkit/ComboText.h"
#include "winkit/Dialogs.h"
#include "winkit/Guard.h"
#include "winkit/KeyDown.h"
#include "winkit/ListBox.h"
#include "winkit/OnScreen.h"
#include "link/PortName.h"
#include "link/SerialDeviceList.h"
#include "editor/SettingsFile.h"
#include "winkit/Text.h"
#include "simwin/Unit2.h"

using winkit::Q;
using winkit::S;

namespace {

// Laying out a line of megabytes freezes the list for seconds: it shows the
// first 1,000 characters of a longer line and "…" (the program keeps it whole).
constexpr size_t kShownCharacters = 1000;

QString ListText(const std::string& line) {
    if (line.size() <= kShownCharacters) return Q(line);
    size_t characters = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if ((static_cast<unsigned char>(line[i]) & 0xC0) == 0x80) continue;  // inside a UTF-8 sequence
        if (++characters > kShownCharacters) return Q(line.substr(0, i)) + QString::fromUtf8("\u2026");
    }
    return Q(line);
}

}  // namespace

TForm1::TForm1(tarnwick::SerialPortOps& port, QWidget* parent)
    : QWidget(parent), program(*this), port_(port) {
    CreateControls();
    SetToolTips();
    FormCreate();
    MarkSaved();
    // Connected after FormCreate: its setting of the selectors is no change
    // of port or board type by the user.
    WireEvents();
    CreateShortcuts();
}

void TForm1::CreateControls() {
    setWindowTitle("Tarnwick0.0 (Arduino Nano / Uno)");
    resize(802, 520);
    move(293, 158);
    winkit::KeepOnScreen(this);
    // The captions were laid out for a narrow font: "If A=Bm Goto L" must fit 94 pixels.
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);

    // A click beside the lines keeps the selected line, so a command always
    // has its place (the footer at least).
    ListBox1 = new winkit::ListBox(this);
    ListBox1->setGeometry(8, 16, 179, 391);

    CreateCommandButtons();

    auto edit = [this](int left, int top, int width, const char* text) {
        auto* e = new QLineEdit(text, this);
        e->setGeometry(left, top, width, 23);
        return e;
    };
    Edit1 = edit(615, 16, 94, "1");
    Edit2 = edit(615, 45, 94, "255");
    Edit3 = edit(615, 77, 94, "1");
    Edit4 = edit(615, 109, 94, "250");
    Edit5 = edit(615, 141, 94, "0");
    Edit6 = edit(615, 173, 94, "1");
    Edit7 = edit(614, 397, 94, "Name");
    Edit8 = edit(98, 477, 610, "");
    Edit9 = edit(17, 477, 66, "0");

    auto button = [this](int left, int top, int width, const char* caption) {
        auto* b = new QPushButton(caption, this);
        b->setGeometry(left, top, width, 25);
        return b;
    };
    Button59 = button(206, 442, 64, "Open");
    Button60 = button(275, 442, 72, "Save");
    Button61 = button(352, 442, 72, "New");
    Button62 = button(429, 442, 72, "Run");
    Button63 = button(506, 442, 65, "EEPROM");
    Button64 = button(576, 442, 69, "Stop");
    Button65 = button(650, 442, 58, "Go");
    Button66 = button(56, 408, 75, "simulate");

    ComboBox1 = new QComboBox(this);
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->addItems({"Pico", "Nano", "Tiny"});
    ComboBox1->setCurrentIndex(1);
    ComboBox1->setGeometry(14, 442, 69, 25);

    ComboBox2 = new QComboBox(this);
    for (int i = 1; i <= 15; ++i) ComboBox2->addItem(QString("COM%1:").arg(i));
    ComboBox2->setCurrentIndex(2);
    ComboBox2->setGeometry(98, 442, 70, 25);

    Timer1 = new winkit::Timer(10, true, this);
}

void TForm1::WireEvents() {
    using winkit::On;
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->property("Tag").isValid()) On(b, &QPushButton::clicked, this, [this, b] { Button1Click(b); });
    On(Button59, &QPushButton::clicked, this, [this] { Button59Click(); });
    On(Button60, &QPushButton::clicked, this, [this] { Button60Click(); });
    On(Button61, &QPushButton::clicked, this, [this] { Button61Click(); });
    On(Button62, &QPushButton::clicked, this, [this] { Button62Click(); });
    On(Button63, &QPushButton::clicked, this, [this] { Button63Click(); });
    On(Button64, &QPushButton::clicked, this, [this] { Button64Click(); });
    On(Button65, &QPushButton::clicked, this, [this] { Button65Click(); });
    On(Button66, &QPushButton::clicked, this, [this] { Button66Click(); });
    On(ComboBox1, &QComboBox::currentTextChanged, this, [this] { ComboBox1Change(); });
    On(ComboBox2, &QComboBox::currentIndexChanged, this, [this] { ComboBox2Change(); });
    On(Edit9, &QLineEdit::textChanged, this, [this] { Edit9Change(); });
    winkit::OnKeyDown(Edit9, [this](int key) { Edit9KeyDown(key); });
    On(Timer1, &winkit::Timer::tick, this, [this] { Timer1Timer(); });

    winkit::OnKeyDown(ListBox1, [this](int key) { ListBox1KeyDown(key); });
    // The selection, not the current row: only a selected line takes commands.
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] {
        if (showing_) return;
        QList<QListWidgetItem*> items = ListBox1->selectedItems();
        program.selected = items.isEmpty() ? -1 : ListBox1->row(items.first());
    });
    connect(ListBox1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int top) {
        if (!showing_) program.topIndex = top;
    });
}

void TForm1::FormCreate() {
    // A read error inside the settings file is reported; start-up goes on
    // with what was read.
    winkit::RunGuarded([this] {
        if (const std::optional<tarnwick::Settings> settings = tarnwick::ReadSettings(tarnwick::kSettingsFileName)) {
            link.ComPortName = settings->ComPortName;
            link.DeviceType = settings->DeviceType;
        }
    });
    // A device path is no item of the port list; it shows all the same.
    if (tarnwick::IsDevicePath(link.ComPortName))
        winkit::ShowComboText(ComboBox2, Q(link.ComPortName));
    else
        winkit::SetComboText(ComboBox2, Q(link.ComPortName));
    ShowPortDevices();
    winkit::SetComboText(ComboBox1, Q(link.DeviceType));
    program.Create();
    ShowListing();
    port_.TimeInit();
    link.DeviceType = S(ComboBox1->currentText());
    OpenDevicePort(false);
}

void TForm1::ShowPortDevices() {
#ifndef _WIN32
    // Which device each COM name selects (a link in the working directory,
    // else by position; see ComDevicePath).
    const auto devices = tarnwick::SerialPort::ListSerialDevices();
    for (int i = 0; i < ComboBox2->count(); ++i) {
        const std::string tip = tarnwick::SerialPort::PortItemTooltip(devices, S(ComboBox2->itemText(i)));
        ComboBox2->setItemData(i, Q(tip), Qt::ToolTipRole);
    }
#endif
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Cancel, or a Save that did not happen, keeps the window, the port and
    // the settings file as they are.
    bool close = false;
    winkit::RunGuarded([&] { close = MayDiscardChanges(); });
    if (!close) {
        event->ignore();
        return;
    }
    // A failure to store the settings is reported; the window closes all the same.
    winkit::RunGuarded([this] { FormClose(); });
    event->accept();
}

void TForm1::FormClose() {
    port_.CloseCom();
    link.ComPortName = S(winkit::ComboText(ComboBox2));
    link.DeviceType = S(ComboBox1->currentText());
    tarnwick::WriteSettings(tarnwick::kSettingsFileName, {link.ComPortName, link.DeviceType});
}

tarnwick::OperandFields TForm1::ReadFields() const {
    tarnwick::OperandFields fields;
    QLineEdit* edits[] = {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7};
    for (int i = 1; i <= 7; ++i) fields[i] = S(edits[i - 1]->text());
    return fields;
}

void TForm1::Button1Click(QObject* Sender) {
    int tag = Sender->property("Tag").toInt();
    tarnwick::OperandFields fields = ReadFields();
    ChangeListing([&] { program.Button1Click(tag, fields); }, &fields);
}

void TForm1::ListBox1KeyDown(int key) {
    if (key == tarnwick::kDeleteKey) {
        ChangeListing([&] { program.ListBox1KeyDown(key); });
        return;
    }
    // Other keys change no line: only the selection is shown again.
    program.ListBox1KeyDown(key);
    ShowSelection();
}

void TForm1::Button61Click() {
    if (!MayDiscardChanges()) return;
    tarnwick::OperandFields fields = ReadFields();
    ChangeListing([&] { program.New(fields); }, &fields);
    MarkSaved();
}

void TForm1::ShowListing() {
    showing_ = true;
    const auto& lines = program.lines;
    const int n = static_cast<int>(lines.size());
    while (ListBox1->count() > n) delete ListBox1->takeItem(ListBox1->count() - 1);
    for (int i = 0; i < n; ++i) {
        QString text = ListText(lines[i]);
        if (i < ListBox1->count()) {
            if (ListBox1->item(i)->text() != text) ListBox1->item(i)->setText(text);
        } else {
            ListBox1->addItem(text);
        }
    }
    showing_ = false;
    ShowSelection();
}

void TForm1::ShowListing(const tarnwick::ListingChange& change, bool backwards) {
    using Kind = tarnwick::ListingChange::Kind;
    // The rows the edits put or wrote text into, where they are after the edits that follow.
    std::vector<int> written;
    bool whole = false;
    showing_ = true;
    change.ForEachEdit(backwards, [&](Kind kind, size_t index) {
        const int row = static_cast<int>(index);
        if (whole) return;
        switch (kind) {
        case Kind::Insert:
            for (int& w : written) w += w >= row;
            ListBox1->insertItem(row, QString());
            written.push_back(row);
            break;
        case Kind::Erase:
            std::erase(written, row);
            for (int& w : written) w -= w > row;
            delete ListBox1->takeItem(row);
            break;
        case Kind::Rewrite: written.push_back(row); break;
        case Kind::ReplaceAll: whole = true; break;
        }
    });
    showing_ = false;
    if (whole || ListBox1->count() != static_cast<int>(program.lines.size())) {
        ShowListing();
        return;
    }
    for (int row : written) {
        QListWidgetItem* item = ListBox1->item(row);
        const QString text = ListText(program.lines[static_cast<size_t>(row)]);
        if (item && item->text() != text) item->setText(text);
    }
    ShowSelection();
}

void TForm1::ShowSelection() {
    showing_ = true;
    if (program.selected >= 0 && program.selected < ListBox1->count()) {
        ListBox1->setCurrentRow(program.selected);
        // Lays the lines out anew, so the scroll range below counts the new ones.
        ListBox1->scrollToItem(ListBox1->currentItem());
    } else {
        ListBox1->clearSelection();
    }
    ListBox1->verticalScrollBar()->setValue(program.topIndex);
    showing_ = false;
}

void TForm1::ShowMessage(const std::string& text) {
    winkit::CurrentDialogs().ShowMessage(text);
}

void TForm1::CloseSimulator() {
    if (Form2) Form2->hide();
}
