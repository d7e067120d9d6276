#include "model/FileKind.h"
#include "model/ProgramFile.h"
#include "model/ReplaceFile.h"

#include <gtest/gtest.h>
#include <unistd.h>
#ifndef _WIN32
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#endif

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <iterator>
#include <thread>

using namespace tarnwick;
namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

namespace {

// The writer's and the reader's results, spread into what each test checks.
WriteStatus Write(const std::string& path, const std::vector<std::string>& lines, std::string& error) {
    const WriteResult written = ReplaceFileWithLines(path, lines);
    error = written.error;
    return written.status;
}
bool ReadInto(const std::string& path, std::vector<std::string>& lines, std::string& error) {
    const std::optional<ProgramFileLines> read = ReadProgramLines(path);
    lines = read ? read->lines : std::vector<std::string>{};
    error = read ? read->readError : std::string();
    return read.has_value();
}

class ProgramFile : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("tarnwick-file-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Put(const std::string& bytes, const std::string& name = "p.fnk") {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return (dir / name).string();
    }
    static std::string Bytes(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    Lines Read(const std::string& path) {
        Lines lines;
        std::string error;
        EXPECT_TRUE(ReadInto(path, lines, error));
        EXPECT_EQ(error, "");
        return lines;
    }
    size_t FilesInDir() const { return static_cast<size_t>(std::distance(fs::directory_iterator(dir), {})); }
};

#ifndef _WIN32
// Full disks, locked folders and FIFOs are made with Linux's means.

// In a child process: saves `lines` over `path` and exits 0 when the outcome
// is `expected` (a WriteError says "Write error: ").
void SaveExpecting(const std::string& path, const Lines& lines, WriteStatus expected) {
    std::signal(SIGXFSZ, SIG_IGN);
    std::string error;
    const WriteStatus status = Write(path, lines, error);
    const bool saidSo = status != WriteStatus::WriteError || error.rfind("Write error: ", 0) == 0;
    if (status != expected || !saidSo) std::fprintf(stderr, "status %d: %s\n", int(status), error.c_str());
    _exit(status == expected && saidSo ? 0 : 1);
}

// Files of this process may grow to 4,096 bytes only.
void LimitFileSize() {
    const rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
}

// In a child process: exits 0 when the save fails with WriteError.
void SaveUnderSizeLimit(const std::string& path, const Lines& lines) {
    LimitFileSize();
    SaveExpecting(path, lines, WriteStatus::WriteError);
}

// Root writes anywhere: a child gives up its privileges to meet a folder
// that refuses new files. Returns false when it cannot.
bool DropPrivileges() {
    if (geteuid() != 0) return true;
    const uid_t nobody = 65534;
    return setgroups(0, nullptr) == 0 && setresgid(nobody, nobody, nobody) == 0 &&
           setresuid(nobody, nobody, nobody) == 0;
}

// In a child process, without privileges: saves into `folder`, which takes
// no new file. Exits 0 when every outcome is as expected.
void SaveIntoLockedFolder(const fs::path& folder) {
    if (!DropPrivileges()) {
        std::fprintf(stderr, "cannot drop root privileges\n");
        _exit(3);
    }
    int wrong = 0;
    std::string error;
    // A new file cannot be created there.
    if (Write((folder / "new.fnk").string(), {"0x4A00  Nop"}, error) != WriteStatus::NotOpen) wrong |= 1;
    // Neither can a file that may not be written be replaced.
    if (Write((folder / "locked.fnk").string(), {"0x4A00  Nop"}, error) != WriteStatus::NotOpen) wrong |= 2;
    // A file of ours that may be written is written in place.
    if (Write((folder / "open.fnk").string(), {"0x4A00  Nop"}, error) != WriteStatus::Ok) wrong |= 4;
    // One that anybody may write but that belongs to another user is not.
    struct stat theirs {};
    stat((folder / "theirs.fnk").c_str(), &theirs);
    const WriteStatus expected = theirs.st_uid == geteuid() ? WriteStatus::Ok : WriteStatus::WriteError;
    if (Write((folder / "theirs.fnk").string(), {"0x4A00  Nop"}, error) != expected) wrong |= 8;
    if (wrong) std::fprintf(stderr, "wrong outcomes: %d (%s)\n", wrong, error.c_str());
    _exit(wrong);
}

// In a child process, without privileges: saves `lines` over `path` in a
// folder that takes no new file, so that the file is rewritten in place.
// Exits 0 when the outcome is `expected` (a WriteError says "Write error: ").
void SaveInPlace(const std::string& path, const Lines& lines, WriteStatus expected) {
    if (!DropPrivileges()) _exit(3);
    SaveExpecting(path, lines, expected);
}

const Lines kTooMuch(20000, "0x4A00  Nop");

void SaveInPlaceUnderSizeLimit(const std::string& path) {
    LimitFileSize();
    SaveInPlace(path, kTooMuch, WriteStatus::WriteError);
}

// A folder that takes no new file, holding `name` with `bytes`, which the
// user of SaveInPlace may write.
void LockedFolderWithWritableFile(const fs::path& folder, const std::string& name, const std::string& bytes) {
    std::ofstream(folder / name, std::ios::binary) << bytes;
    fs::permissions(folder / name, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                       fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
    if (geteuid() == 0 && chown((folder / name).c_str(), 65534, 65534) != 0) std::perror("chown");
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
}

// Runs `body` in a child process that sees a tmpfs of 16 KiB mounted on
// `folder` (in a mount namespace of its own); the child's exit status is
// whether `body` held. Nothing when no tmpfs can be mounted here.
std::optional<int> OnASmallFileSystem(const fs::path& folder, const std::function<bool()>& body) {
    const pid_t child = fork();
    if (child < 0) return 1;
    if (child == 0) {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=16k") != 0)
            _exit(2);
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return 1;
    if (WEXITSTATUS(status) == 2) return std::nullopt;
    return WEXITSTATUS(status);
}

// In a child process that a hang would not outlive: saving over a FIFO.
void SaveOverAFifo(const std::string& path) {
    alarm(10);
    std::string error;
    _exit(Write(path, {"0x4A00  Nop"}, error) == WriteStatus::NotOpen ? 0 : 1);
}
#endif

}  // namespace

TEST_F(ProgramFile, LinesEndAtCrLfLfOrCrAndShortOnesAreDropped) {
    const struct {
        const char* name;
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"mixed ends", "a1\r\nb2\nc3\rd4", {"a1", "b2", "c3", "d4"}},
        {"last line without end", "0x0101  A = 1", {"0x0101  A = 1"}},
        {"empty and one-character lines", "\r\n\r\nx\r\n  \r\n7\n", {"  "}},
        {"LF CR is two ends", "ab\n\rcd\r\r\nef\r\n", {"ab", "cd", "ef"}},
        {"bytes kept as they are", std::string("\tx\xC2\xB5\x00z\r\n", 8), {std::string("\tx\xC2\xB5\x00z", 6)}},
        {"empty file", "", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Read(Put(c.bytes)), c.lines) << c.name;
}

TEST_F(ProgramFile, CrLfSplitAcrossTheReadBufferIsOneEnd) {
    std::string bytes(4095, 'a');
    bytes += "\r\nbb";
    const Lines lines = Read(Put(bytes));
    EXPECT_EQ(lines, (Lines{std::string(4095, 'a'), "bb"}));
}

TEST_F(ProgramFile, MissingFileIsNotOpenedAndAFolderGivesAReadError) {
    Lines lines{"stale"};
    std::string error;
    EXPECT_FALSE(ReadInto((dir / "none.fnk").string(), lines, error));
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(error, "");
    if (ReadInto(dir.string(), lines, error)) {
        EXPECT_NE(error, "");
    }
}

#ifndef _WIN32
// In a child process that a hang would not outlive: reading what is no
// regular file is refused at once, with the reason.
void ReadRefused(const std::string& path, const std::string& reason) {
    alarm(10);
    const std::optional<ProgramFileLines> read = ReadProgramLines(path);
    const bool ok = read && read->refused && read->lines.empty() && read->readError == reason;
    if (!ok) std::fprintf(stderr, "%s: %s\n", path.c_str(), read ? read->readError.c_str() : "not opened");
    _exit(ok ? 0 : 1);
}

TEST_F(ProgramFile, OnlyRegularFilesOfAtMost8MiBAreRead) {
    ASSERT_EQ(mkfifo((dir / "fifo.fnk").c_str(), 0600), 0);
    fs::create_directory(dir / "folder.fnk");
    Put("", "big.fnk");
    fs::resize_file(dir / "big.fnk", kMaxProgramFileBytes + 1);
    fs::create_symlink(dir / "big.fnk", dir / "link-to-big.fnk");
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {(dir / "fifo.fnk").string(), "Not a regular file"},
        {"/dev/zero", "Not a regular file"},
        {(dir / "folder.fnk").string(), "Read error: Is a directory"},
        {(dir / "big.fnk").string(), "File too large: 8388609 bytes (at most 8 MiB)"},
        {(dir / "link-to-big.fnk").string(), "File too large: 8388609 bytes (at most 8 MiB)"},
    };
    for (const auto& c : cases) EXPECT_EXIT(ReadRefused(c.path, c.reason), ::testing::ExitedWithCode(0), "") << c.path;

    // Exactly 8 MiB is still read.
    fs::resize_file(dir / "big.fnk", kMaxProgramFileBytes);
    std::ofstream(dir / "big.fnk", std::ios::binary | std::ios::in) << "ab\ncd\n";
    const std::optional<ProgramFileLines> read = ReadProgramLines((dir / "big.fnk").string());
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->refused);
    ASSERT_EQ(read->lines.size(), 3u);
    EXPECT_EQ(read->lines[2].size(), kMaxProgramFileBytes - 6);
}

TEST_F(ProgramFile, AnOpenSourceIsReadUpTo8MiB) {
    std::signal(SIGPIPE, SIG_IGN);  // the reader gives up before the writer
    for (const size_t size : {size_t(kMaxProgramFileBytes), size_t(kMaxProgramFileBytes) + 1}) {
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        std::thread writer([&] {
            const std::string chunk(65536, 'x');
            for (size_t left = size; left > 0;) {
                const auto n = write(ends[1], chunk.data(), std::min(left, chunk.size()));
                if (n <= 0) break;
                left -= size_t(n);
            }
            close(ends[1]);
        });
        const ProgramFileLines read = ReadProgramLinesFrom(ends[0]);
        close(ends[0]);
        writer.join();
        EXPECT_EQ(read.refused, size > kMaxProgramFileBytes) << size;
        EXPECT_EQ(read.lines.size(), size > kMaxProgramFileBytes ? 0u : 1u) << size;
    }
}

#endif

TEST_F(ProgramFile, WritesEveryLineWithCrLfAndReadsBackTheSame) {
    const Lines lines = {"0x0101  A = 1", std::string(14, ' ') + "L1:", "0x18FA  Delay \xC2\xB5s = 250"};
    std::string error;
    const std::string path = (dir / "p.fnk").string();
    ASSERT_EQ(Write(path, lines, error), WriteStatus::Ok) << error;
    EXPECT_EQ(Bytes(path), lines[0] + "\r\n" + lines[1] + "\r\n" + lines[2] + "\r\n");
    EXPECT_EQ(Read(path), lines);
    ASSERT_EQ(Write(path, {}, error), WriteStatus::Ok);
    EXPECT_EQ(Bytes(path), "");
    EXPECT_EQ(FilesInDir(), 1u) << "no temporary file left behind";
}

#ifndef _WIN32
TEST_F(ProgramFile, OverwriteKeepsPermissionsAndWritesThroughALink) {
    const std::string path = Put("old\r\n", "real.fnk");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(path, dir / "link.fnk");
    std::string error;
    ASSERT_EQ(Write((dir / "link.fnk").string(), {"new"}, error), WriteStatus::Ok) << error;
    EXPECT_TRUE(fs::is_symlink(dir / "link.fnk"));
    EXPECT_EQ(Bytes(path), "new\r\n");
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}
#endif

TEST_F(ProgramFile, FileThatCannotBeCreatedIsNotOpen) {
    std::string error;
    EXPECT_EQ(Write((dir / "no" / "p.fnk").string(), {"0x4A00"}, error), WriteStatus::NotOpen);
    EXPECT_NE(error, "");
    fs::create_directory(dir / "folder.fnk");
    EXPECT_EQ(Write((dir / "folder.fnk").string(), {"0x4A00"}, error), WriteStatus::NotOpen);
    EXPECT_TRUE(fs::is_directory(dir / "folder.fnk"));
}

#ifndef _WIN32
TEST_F(ProgramFile, WriteErrorKeepsTheOldFileAndLeavesNoTemporary) {
    const std::string path = Put("0x0101  A = 1\r\n");
    const Lines big(20000, "0x4A00  Nop");
    // A file size limit makes the write fail partway, as a full disk would.
    EXPECT_EXIT(SaveUnderSizeLimit(path, big), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(Bytes(path), "0x0101  A = 1\r\n");
    EXPECT_EQ(FilesInDir(), 1u);
}

TEST_F(ProgramFile, SaveNeverReplacesAFifo) {
    const std::string path = (dir / "p.fnk").string();
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    EXPECT_TRUE(IsPipeOrDevice(path));
    EXPECT_FALSE(IsPipeOrDevice((dir / "none.fnk").string()));
    EXPECT_EXIT(SaveOverAFifo(path), ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(fs::is_fifo(path));
    EXPECT_EQ(FilesInDir(), 1u);
}

TEST_F(ProgramFile, FolderThatTakesNoNewFileKeepsItsFilesOrWritesInPlace) {
    const fs::path folder = dir / "locked";
    fs::create_directory(folder);
    Put("old\r\n", "locked/locked.fnk");
    Put("old\r\n", "locked/open.fnk");
    Put("old\r\n", "locked/theirs.fnk");
    const auto everyone = fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(folder / "locked.fnk", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(folder / "open.fnk", everyone);
    fs::permissions(folder / "theirs.fnk", everyone);
    // The child runs as 65534: locked.fnk and open.fnk are its own.
    if (geteuid() == 0) {
        ASSERT_EQ(chown((folder / "locked.fnk").c_str(), 65534, 65534), 0);
        ASSERT_EQ(chown((folder / "open.fnk").c_str(), 65534, 65534), 0);
    }
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    EXPECT_EXIT(SaveIntoLockedFolder(folder), ::testing::ExitedWithCode(0), "");
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(Bytes(folder / "locked.fnk"), "old\r\n");
    EXPECT_EQ(Bytes(folder / "open.fnk"), "0x4A00  Nop\r\n");
    if (geteuid() == 0) {
        EXPECT_EQ(Bytes(folder / "theirs.fnk"), "old\r\n");
    }
    EXPECT_FALSE(fs::exists(folder / "new.fnk"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 3);
}

// Rewritten in place, the old file is only touched once the space for the
// new one is there: a file size limit, and a full file system.
TEST_F(ProgramFile, InPlaceSaveThatDoesNotFitKeepsTheOldFile) {
    const std::string old = "0x0101  A = 1\r\n";
    const fs::path limited = dir / "limited";
    fs::create_directory(limited);
    LockedFolderWithWritableFile(limited, "p.fnk", old);
    EXPECT_EXIT(SaveInPlaceUnderSizeLimit((limited / "p.fnk").string()), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(Bytes(limited / "p.fnk"), old);
    // A shorter file that fits replaces it, and the old tail goes.
    EXPECT_EXIT(SaveInPlace((limited / "p.fnk").string(), {"End"}, WriteStatus::Ok), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(Bytes(limited / "p.fnk"), "End\r\n");
    // Nothing to write empties it (the board's EEPROM file after "e0").
    EXPECT_EXIT(SaveInPlace((limited / "p.fnk").string(), {}, WriteStatus::Ok), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(Bytes(limited / "p.fnk"), "");

    const fs::path small = dir / "small";
    fs::create_directory(small);
    const std::optional<int> status = OnASmallFileSystem(small, [&] {
        LockedFolderWithWritableFile(small, "p.fnk", old);
        const pid_t saver = fork();
        if (saver == 0) SaveInPlace((small / "p.fnk").string(), kTooMuch, WriteStatus::WriteError);
        int saved = 0;
        waitpid(saver, &saved, 0);
        const bool intact = Bytes(small / "p.fnk") == old;
        if (!intact) std::fprintf(stderr, "the old file was changed\n");
        return WIFEXITED(saved) && WEXITSTATUS(saved) == 0 && intact;
    });
    if (!status) GTEST_SKIP() << "no tmpfs can be mounted here; the size limit covers the behaviour";
    EXPECT_EQ(*status, 0);
}

TEST_F(ProgramFile, PlantedLinkAtATemporaryNameIsNeverWrittenThrough) {
    // Links at every name an earlier writer used for its temporary file,
    // pointing at a file that does not exist yet and at one that does.
    const std::string path = Put("old\r\n");
    const std::string victim = Put("victim\r\n", "victim.txt");
    fs::create_symlink(dir / "created.txt", path + ".saving");
    for (int k = 1; k <= 3; ++k) fs::create_symlink(victim, path + ".saving" + std::to_string(k));
    std::string error;
    ASSERT_EQ(Write(path, {"new"}, error), WriteStatus::Ok) << error;
    EXPECT_EQ(Bytes(path), "new\r\n");
    EXPECT_FALSE(fs::exists(dir / "created.txt"));
    EXPECT_EQ(Bytes(victim), "victim\r\n");
    EXPECT_EQ(FilesInDir(), 6u) << "the file, the victim, the four links";
}

// Run as root, as `make run` may be: the files and links of another user.
TEST_F(ProgramFile, LinksAndFilesOfAnotherUserAreRefusedOwnOnesKeepOwnerGroupAndMode) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to give files to another user";
    const uid_t other = 65534;
    const auto owner = [](const fs::path& p) {
        struct stat info {};
        lstat(p.c_str(), &info);
        return info;
    };
    const std::string theirs = Put("theirs\r\n", "theirs.ini");
    ASSERT_EQ(chown(theirs.c_str(), other, other), 0);
    const std::string mine = Put("mine\r\n", "mine.ini");
    fs::create_symlink(theirs, dir / "their-link-to-theirs.ini");
    ASSERT_EQ(lchown((dir / "their-link-to-theirs.ini").c_str(), other, other), 0);
    fs::create_symlink(mine, dir / "their-link-to-mine.ini");
    ASSERT_EQ(lchown((dir / "their-link-to-mine.ini").c_str(), other, other), 0);
    fs::create_symlink(theirs, dir / "my-link-to-theirs.ini");

    for (const char* name : {"theirs.ini", "their-link-to-theirs.ini", "their-link-to-mine.ini", "my-link-to-theirs.ini"}) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_EQ(Write((dir / name).string(), {"COM3:", "Nano"}, error), WriteStatus::WriteError);
        EXPECT_EQ(error.rfind("Write error: ", 0), 0u) << error;
        EXPECT_EQ(Bytes(theirs), "theirs\r\n");
        EXPECT_EQ(owner(theirs).st_uid, other);
        EXPECT_EQ(Bytes(mine), "mine\r\n");
    }
    EXPECT_TRUE(fs::is_symlink(dir / "their-link-to-mine.ini"));

    // A file of ours with another group and a narrow mode keeps both.
    ASSERT_EQ(chown(mine.c_str(), 0, other), 0);
    ASSERT_EQ(chmod(mine.c_str(), 0640), 0);
    std::string error;
    ASSERT_EQ(Write(mine, {"new"}, error), WriteStatus::Ok) << error;
    EXPECT_EQ(Bytes(mine), "new\r\n");
    EXPECT_EQ(owner(mine).st_uid, 0u);
    EXPECT_EQ(owner(mine).st_gid, other);
    EXPECT_EQ(owner(mine).st_mode & 07777, 0640u);
    EXPECT_EQ(FilesInDir(), 5u) << "no temporary left behind";
}

// A real full file system: a small tmpfs in a mount namespace of a child.
TEST_F(ProgramFile, FullFileSystemKeepsTheOldFile) {
    const fs::path small = dir / "small";
    fs::create_directory(small);
    const std::optional<int> status = OnASmallFileSystem(small, [&] {
        const std::string path = (small / "p.fnk").string();
        std::ofstream(path, std::ios::binary) << "0x0101  A = 1\r\n";
        std::string error;
        const bool failed = Write(path, Lines(20000, "0x4A00  Nop"), error) == WriteStatus::WriteError;
        const bool intact = Bytes(path) == "0x0101  A = 1\r\n";
        const bool alone = std::distance(fs::directory_iterator(small), {}) == 1;
        if (!failed || !intact || !alone)
            std::fprintf(stderr, "failed %d, intact %d, alone %d: %s\n", failed, intact, alone, error.c_str());
        return failed && intact && alone;
    });
    if (!status) GTEST_SKIP() << "no tmpfs can be mounted here; the size limit test covers the behaviour";
    EXPECT_EQ(*status, 0);
}
#endif

TEST(ShortFileName, PartAfterTheLastDelimiter) {
    EXPECT_EQ(ShortFileName("/home/u/progs/blink.fnk"), "blink.fnk");
    EXPECT_EQ(ShortFileName("blink.fnk"), "blink.fnk");
    EXPECT_EQ(ShortFileName("/home/u/"), "");
#ifdef _WIN32
    // Windows paths end their folders with a backslash, and a drive with a colon.
    EXPECT_EQ(ShortFileName("C:\\progs\\blink.fnk"), "blink.fnk");
    EXPECT_EQ(ShortFileName("C:blink.fnk"), "blink.fnk");
#endif
}
