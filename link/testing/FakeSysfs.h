#pragma once
// Test support: in the working directory, a stand-in "dev" folder with
// ttyACM0 and ttyUSB0 (plain files) and a "sys" tree in which ttyUSB0 hangs
// off a USB serial adapter (1a86:7523, "QinHeng Electronics", "USB Serial")
// and ttyACM0 off a USB device with ids but no names (2341:0043).
namespace tarnwick {

void MakeFakeSysfs();

}  // namespace tarnwick
