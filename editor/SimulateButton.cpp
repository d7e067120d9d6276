// "simulate": loads the listing into the simulator. Filled in with the simulator.
#include "Fennick.h"

void TForm1::Button66Click() {}
