#include "link/StandardDescriptors.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tarnwick;

namespace {

bool IsDevNull(int fd) {
    struct stat got {}, null {};
    return fstat(fd, &got) == 0 && stat("/dev/null", &null) == 0 && got.st_rdev == null.st_rdev &&
           S_ISCHR(got.st_mode);
}

}  // namespace

// In a child: 0 and 2 closed, 1 a pipe. Afterwards 0 and 2 are /dev/null,
// 1 is still the pipe, and the next file opened is not a standard one.
TEST(StandardDescriptors, ClosedOnesOpenOnDevNull) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(pipeFds[1], 1);
        close(pipeFds[0]);
        close(pipeFds[1]);
        close(0);
        close(2);
        EnsureStandardDescriptors();
        const int next = open("/dev/null", O_RDONLY);
        const bool ok = IsDevNull(0) && IsDevNull(2) && !IsDevNull(1) && next > 2 && write(1, "ok", 2) == 2;
        _exit(ok ? 0 : 1);
    }
    close(pipeFds[1]);
    char got[3] = {};
    EXPECT_EQ(read(pipeFds[0], got, 2), 2);
    EXPECT_STREQ(got, "ok");
    close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}
