#pragma once
// The editor window: the listing on the left, the grid of 72 command buttons
// with their operand fields on the right, and below them the file and device
// buttons, the board and port selectors and the terminal line.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <string>

#include "link/LinkState.h"  // ComPortName, DeviceType, ... shared with the link
#include "model/ListingCopy.h"
#include "model/ListingHistory.h"
#include "model/Program.h"
#include "link/SerialPortOps.h"
#include "simwin/SimEditorSide.h"
#include "winkit/Timer.h"
#include "link/UploadProgram.h"

class TForm2;

class TForm1 : public QWidget, private tarnwick::ProgramView, public tarnwick::SimEditorSide {
    Q_OBJECT
public:
    // Creating the window runs FormCreate.
    explicit TForm1(tarnwick::SerialPortOps& port, QWidget* parent = nullptr);

    // The simulator window, created after this one.
    TForm2* Form2 = nullptr;

    QListWidget* ListBox1;
    // The command buttons carry their Tag (the row of the command table) as
    // the property "Tag"; Button59..Button66 are the file and device buttons.
    QPushButton *Button1, *Button2, *Button3, *Button4, *Button5, *Button6, *Button7, *Button8,
        *Button9, *Button10, *Button11, *Button12, *Button13, *Button14, *Button15, *Button16,
        *Button17, *Button18, *Button19, *Button20, *Button21, *Button22, *Button23, *Button24,
        *Button25, *Button26, *Button27, *Button28, *Button29, *Button30, *Button31, *Button32,
        *Button33, *Button34, *Button35, *Button36, *Button37, *Button38, *Button39, *Button40,
        *Button41, *Button42, *Button43, *Button44, *Button45, *Button46, *Button47, *Button48,
        *Button49, *Button50, *Button51, *Button52, *Button53, *Button54, *Button55, *Button56,
        *Button57, *Button58, *Button59, *Button60, *Button61, *Button62, *Button63, *Button64,
        *Button65, *Button66, *Button67, *Button68, *Button69, *Button70, *Button71, *Button72,
        *Button73, *Button74, *Button75, *Button76, *Button77, *Button78, *Button79, *Button80;
    // Edit8's tooltip while the port is open (else it gives the open's failure).
    static constexpr const char* kEdit8ToolTip = "what the board sends";
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9;
    QComboBox* ComboBox1;  // board type, free text
    QComboBox* ComboBox2;  // serial port, drop-down list
    winkit::Timer* Timer1; // the terminal poll, 10 ms
    // OpenDialog1 and SaveDialog1 are winkit::CurrentDialogs(), filters
    // "Tarnwick programs (*.fnk)" and "All files (*)".

    tarnwick::Program program;  // the listing shown in ListBox1
    tarnwick::LinkState link;
    std::string ProgramFileName;

    void FormCreate();
    void FormClose();
    void Button1Click(QObject* Sender);  // the 72 command buttons
    void ListBox1KeyDown(int key);
    void Button59Click();  // Open
    // Open's steps after the dialog: reads the program file `name` into the
    // listing. Throws as Open does; callers outside a handler use RunGuarded.
    void OpenProgramFile(const std::string& name);
    void Button60Click();  // Save
    void Button61Click();  // New
    void Button62Click();  // Run
    void Button63Click();  // EEPROM
    void Button64Click();  // Stop
    void Button65Click();  // Go
    void Button66Click();  // simulate
    void ComboBox1Change();
    void ComboBox2Change();
    void Edit9Change();
    void Edit9KeyDown(int key);
    void Timer1Timer();

    // Shows the program's listing, selection and scroll position in ListBox1.
    void ShowListing();
    // The same after `change` (taken back: backwards), touching only the
    // lines it edited; a whole new listing is shown as ShowListing does.
    void ShowListing(const tarnwick::ListingChange& change, bool backwards);

    // Undo and redo of the user's changes to the listing (Ctrl+Z, Ctrl+Y).
    void Undo();
    void Redo();
    // The listing differs from the one last saved, opened or made by New.
    bool HasUnsavedChanges() const;

    // The link's operations on this window's state, port and Edit8.
    void OpenDevicePort(bool announce);
    void ShowOpenError();
    void ShowPortDevices();
    void UploadProgram(const tarnwick::UploadPacing& pacing);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowMessage(const std::string& text) override;
    void CloseSimulator() override;
    // What the simulator reads and writes here (SimulateButton.cpp).
    const std::vector<std::string>& ListingLines() const override;
    void SelectListingLine(int index) override;
    void SetEdit8(const std::string& text) override;

    void CreateControls();
    void CreateCommandButtons();
    void CreateShortcuts();
    void SetToolTips();
    void WireEvents();
    tarnwick::OperandFields ReadFields() const;

    // A change of the listing by the user: halts a simulator run first, so
    // nothing moves the selection meanwhile, then records the change's edits
    // for undo (also when the change failed half-way).
    void ChangeListing(const std::function<void()>& change, tarnwick::OperandFields* fields = nullptr);
    void ShowSelection();
    void StepHistory(bool back);
    void StopRun();
    // Asks "Save changes to the program?" when there are unsaved changes;
    // true when the action may go on (nothing changed, Discard, or saved).
    bool MayDiscardChanges();
    // The Save button's work; true when the file was written.
    bool SaveProgram();
    void MarkSaved();

    tarnwick::SerialPortOps& port_;
    bool showing_ = false;  // ShowListing is updating ListBox1
    tarnwick::ListingHistory history_;
    tarnwick::ListingCopy saved_;  // the listing as last saved, opened or made by New
};
