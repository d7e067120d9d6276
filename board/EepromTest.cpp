// The EEPROM file: what may stand at its path, and how it is written.
#include "board/Eeprom.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

#include "link/testing/TempWorkDir.h"

namespace tarnwick::board {
namespace {

namespace fs = std::filesystem;

TEST(Eeprom, LoadTakesRegularFilesOnlyAndNoMoreThanAnEepromCanHold) {
    TempWorkDir dir;
    std::ofstream("words.txt") << "261\r\n18688\r\n";
    fs::create_symlink("words.txt", "link.txt");
    mkfifo("fifo", 0600);
    fs::create_directory("folder");
    std::ofstream("huge.txt") << std::string((1 << 20) + 1, '1');
    std::ofstream("zeros.txt") << "000261\n";
    struct Case {
        std::string path;
        std::optional<std::string> failure;
        std::vector<uint16_t> words;
    };
    const Case cases[] = {
        {"missing.txt", std::nullopt, {}},  // an empty EEPROM, written by the first "e"
        {"words.txt", std::nullopt, {261, 18688}},
        {"link.txt", std::nullopt, {261, 18688}},
        // A FIFO would wait for a writer; a device is no file to replace.
        {"fifo", "fifo: not a regular file", {}},
        {"/dev/null", "/dev/null: not a regular file", {}},
        {"/dev/zero", "/dev/zero: not a regular file", {}},
        {"folder", "folder: not a regular file", {}},
        {"huge.txt", "huge.txt: too large for an EEPROM (more than 1 MiB)", {}},
        {"zeros.txt", "zeros.txt:1: not an instruction word (0 to 65535)", {}},  // six digits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Eeprom eeprom(c.path);
        EXPECT_EQ(eeprom.Load(), c.failure);
        EXPECT_EQ(eeprom.Words(), c.words);
    }
    std::ofstream("odd\x1b" "name") << "x\n";
    EXPECT_EQ(Eeprom("odd\x1b" "name").Load(), "odd\\x1Bname:1: not an instruction word (0 to 65535)");
}

TEST(Eeprom, StoreNeverWritesThroughAPlantedLinkNorReplacesWhatIsNoFile) {
    TempWorkDir dir;
    const std::vector<uint16_t> words{261, 18688};
    std::ofstream("victim") << "precious";
    // Another user's links: the old fixed temporary name, and the file itself.
    fs::create_symlink("victim", "ee.new");
    fs::create_symlink("victim", "theirs");
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(lchown("ee.new", 65534, 65534), 0);
        ASSERT_EQ(lchown("theirs", 65534, 65534), 0);
    }
    EXPECT_EQ(Eeprom("ee").Store(words), std::nullopt);
    EXPECT_EQ(FileText("ee"), "261\r\n18688\r\n");
    EXPECT_FALSE(fs::is_symlink("ee"));
    if (root) {
        EXPECT_NE(Eeprom("theirs").Store(words), std::nullopt);
    }
    EXPECT_EQ(FileText("victim"), "precious");

    mkfifo("fifo", 0600);
    EXPECT_NE(Eeprom("fifo").Store(words), std::nullopt);
    EXPECT_TRUE(fs::is_fifo("fifo"));

    // A file kept private stays private.
    std::ofstream("private") << "1\n";
    chmod("private", 0600);
    EXPECT_EQ(Eeprom("private").Store(words), std::nullopt);
    EXPECT_EQ(fs::status("private").permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    Eeprom reread("private");
    EXPECT_EQ(reread.Load(), std::nullopt);
    EXPECT_EQ(reread.Words(), words);
}

}  // namespace
}  // namespace tarnwick::board
