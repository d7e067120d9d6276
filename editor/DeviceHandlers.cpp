// Handlers of the device link: upload, device commands, port and board
// selection, terminal. Filled in with the device link.
#include "Fennick.h"

void TForm1::Button62Click() {}
void TForm1::Button63Click() {}
void TForm1::Button64Click() {}
void TForm1::Button65Click() {}
void TForm1::ComboBox1Change() {}
void TForm1::ComboBox2Change() {}
void TForm1::Edit9Change() {}
void TForm1::Edit9KeyDown(int) {}
void TForm1::Timer1Timer() {}
