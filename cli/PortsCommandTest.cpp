// ports on a stand-in /dev and sysfs tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "link/testing/FakeSysfs.h"
#include "cli/PortsCommand.h"
#include "link/testing/TempWorkDir.h"

using namespace tarnwick;

namespace tarnwick::cli {
namespace {

// TempWorkDir and MakeFakeSysfs set up relative dev and sys trees, which PortsFrom reads in place
// of /dev and /sys. By the expected lines they hold ttyACM0 and ttyUSB0, ACM first. The table
// omits the empty manufacturer and product of the first device, while JSON keeps them as empty
// strings.
TEST(PortsCommand, ListsEachDeviceAsTextAndJson) {
    TempWorkDir dir;
    MakeFakeSysfs();
    std::ostringstream out, err;
    EXPECT_EQ(PortsFrom("dev", "sys", {}, out, err), 0);
    EXPECT_EQ(out.str(),
              "COM1:  dev/ttyACM0  2341:0043  read/write\n"
              "COM2:  dev/ttyUSB0  1a86:7523  QinHeng Electronics  USB Serial  read/write\n");
    out.str("");
    EXPECT_EQ(PortsFrom("dev", "sys", {"--json"}, out, err), 0);
    EXPECT_EQ(out.str(),
              "[\n"
              " {\"com\": \"COM1\", \"path\": \"dev/ttyACM0\", \"vendor_id\": \"2341\", \"product_id\": \"0043\", "
              "\"manufacturer\": \"\", \"product\": \"\", \"accessible\": true},\n"
              " {\"com\": \"COM2\", \"path\": \"dev/ttyUSB0\", \"vendor_id\": \"1a86\", \"product_id\": \"7523\", "
              "\"manufacturer\": \"QinHeng Electronics\", \"product\": \"USB Serial\", \"accessible\": true}\n"
              "]\n");
    EXPECT_EQ(err.str(), "");
}

TEST(PortsCommand, NamesFromSysfsAreEscaped) {
    TempWorkDir dir;
    MakeFakeSysfs();
    // The product file gets a quote, a backslash and ESC. JSON escapes all three, while the table
    // keeps the quote and backslash and shows ESC as '?'. In both outputs the file's trailing
    // newline is gone.
    std::ofstream("sys/devices/pci0000:00/usb1/1-1/product") << "Bad \"\\\x1b[2J\n";
    std::ostringstream out, err;
    EXPECT_EQ(PortsFrom("dev", "sys", {"--json"}, out, err), 0);
    EXPECT_NE(out.str().find("\"product\": \"Bad \\\"\\\\\\u001b[2J\""), std::string::npos) << out.str();
    out.str("");
    EXPECT_EQ(PortsFrom("dev", "sys", {}, out, err), 0);
    EXPECT_NE(out.str().find("Bad \"\\?[2J  read/write"), std::string::npos) << out.str();
}

// A link named like a COM name in the working directory (tarnwick-cli board
// --link COM3 makes one) is what that name selects: listed as what it is,
// and a device whose COM name it takes is reached by its path only.
TEST(PortsCommand, ListsLinksInTheWorkingDirectory) {
    TempWorkDir dir;
    MakeFakeSysfs();
    // COM3 points at no device and is listed as no access. COM1 points at ttyUSB0 and takes the
    // name COM1 from ttyACM0, which moves to the end with no name. So ttyUSB0 is listed twice,
    // once through the link and once as COM2.
    std::filesystem::create_symlink("/nonexistent/pts/4", "COM3");
    std::filesystem::create_symlink("dev/ttyUSB0", "COM1");
    // Lowercase, so it is not taken as a COM name and is not listed.
    std::ofstream("com4");  // not the name COM4 selects
    std::ostringstream out, err;
    EXPECT_EQ(PortsFrom("dev", "sys", {}, out, err), 0);
    EXPECT_EQ(out.str(),
              "COM1:  ./COM1 \u2192 dev/ttyUSB0  1a86:7523  QinHeng Electronics  USB Serial  read/write\n"
              "COM2:  dev/ttyUSB0  1a86:7523  QinHeng Electronics  USB Serial  read/write\n"
              "COM3:  ./COM3 \u2192 /nonexistent/pts/4  no access\n"
              "       dev/ttyACM0  2341:0043  read/write  (COM1 selects ./COM1)\n");
    out.str("");
    EXPECT_EQ(PortsFrom("dev", "sys", {"--json"}, out, err), 0);
    EXPECT_NE(out.str().find("{\"com\": \"COM3\", \"path\": \"./COM3\", \"target\": \"/nonexistent/pts/4\", \"vendor_id\": \"\", "),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("{\"com\": \"\", \"path\": \"dev/ttyACM0\""), std::string::npos) << out.str();
}

// JSON text is UTF-8: bytes of no UTF-8 character become U+FFFD.
TEST(PortsCommand, JsonIsValidUtf8) {
    TempWorkDir dir;
    MakeFakeSysfs();
    // Latin-1 0xfc gives one U+FFFD and the valid two-byte é stays. A truncated three-byte
    // sequence gives two U+FFFD, and a three-byte sequence that UTF-8 does not allow gives three,
    // one per byte.
    std::ofstream("sys/devices/pci0000:00/usb1/1-1/product") << "M\xfcller \xc3\xa9\xe2\x82 \xed\xa0\x80\n";
    std::ostringstream out, err;
    EXPECT_EQ(PortsFrom("dev", "sys", {"--json"}, out, err), 0);
    EXPECT_NE(out.str().find("\"product\": \"M\ufffdller \u00e9\ufffd\ufffd \ufffd\ufffd\ufffd\""), std::string::npos)
        << out.str();
}

TEST(PortsCommand, NoDeviceIsNoError) {
    TempWorkDir dir;
    // Only an empty dev exists, with no sys tree.
    std::filesystem::create_directory("dev");
    std::ostringstream out, err;
    EXPECT_EQ(PortsFrom("dev", "sys", {}, out, err), 0);
    EXPECT_EQ(out.str(), "No serial device found\n");
    out.str("");
    EXPECT_EQ(PortsFrom("dev", "sys", {"--json"}, out, err), 0);
    EXPECT_EQ(out.str(), "[]\n");
    // An unknown option and an operand are both wrong usage, exit 64.
    EXPECT_EQ(PortsFrom("dev", "sys", {"--xml"}, out, err), 64);
    EXPECT_EQ(PortsFrom("dev", "sys", {"extra"}, out, err), 64);
}

}  // namespace
}  // namespace tarnwick::cli
