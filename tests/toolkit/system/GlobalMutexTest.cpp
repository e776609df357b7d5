#include "toolkit/system/GlobalMutex.h"

#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <malloc.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// Points the runtime folder at a temp folder for the test and restores it.
class GlobalMutexTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char *old = getenv("XDG_RUNTIME_DIR");
        m_had = old != nullptr;
        if (old)
            m_old = old;
        chmod(m_dir.path().c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", m_dir.path().c_str(), 1);
    }
    void TearDown() override
    {
        TkSystemInfo::releaseGlobalMutex();
        if (m_had)
            setenv("XDG_RUNTIME_DIR", m_old.c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
    }

    // Exit status of a forked child that tries the lock: 0 taken, 1 refused.
    static int acquireInChild(const char *name)
    {
        const pid_t child = fork();
        if (child == 0)
            _exit(TkSystemInfo::acquireGlobalMutex(name) ? 0 : 1);
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    TvTest::TempDir m_dir;
    bool m_had = false;
    std::string m_old;
};

TEST_F(GlobalMutexTest, OneHolderAtATime)
{
    ASSERT_TRUE(TkSystemInfo::acquireGlobalMutex("TalvenorViewer"));
    EXPECT_TRUE(std::filesystem::exists(m_dir.file("TalvenorViewer.lock")));
    EXPECT_EQ(acquireInChild("TalvenorViewer"), 1);
    EXPECT_EQ(acquireInChild("OtherProgram"), 0);
    TkSystemInfo::releaseGlobalMutex();
    EXPECT_EQ(acquireInChild("TalvenorViewer"), 0);
    EXPECT_TRUE(TkSystemInfo::acquireGlobalMutex("TalvenorViewer"));
}

TEST_F(GlobalMutexTest, AHolderThatEndedLeavesTheLockFree)
{
    const pid_t child = fork();
    if (child == 0) {
        const bool taken = TkSystemInfo::acquireGlobalMutex("Crashed");
        _exit(taken ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(TkSystemInfo::acquireGlobalMutex("Crashed"));
}

TEST_F(GlobalMutexTest, ALinkUnderTheLockNameIsNotFollowed)
{
    const std::string target = m_dir.file("target");
    ASSERT_EQ(symlink(target.c_str(), m_dir.file("Linked.lock").c_str()), 0);
    EXPECT_FALSE(TkSystemInfo::acquireGlobalMutex("Linked"));
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(GlobalMutexTest, NamesStayInsideTheRuntimeFolder)
{
    ASSERT_TRUE(TkSystemInfo::acquireGlobalMutex("../escape/name"));
    EXPECT_TRUE(std::filesystem::exists(m_dir.file(".._escape_name.lock")));
}

TEST_F(GlobalMutexTest, ForeignRuntimeFolderFallsBackToAPrivateOne)
{
    setenv("XDG_RUNTIME_DIR", "relative/path", 1);
    ASSERT_TRUE(TkSystemInfo::acquireGlobalMutex("Fallback"));
    const std::string folder = "/tmp/talvenor-runtime-" + std::to_string(geteuid());
    struct stat info {
    };
    ASSERT_EQ(lstat(folder.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    TkSystemInfo::releaseGlobalMutex();
    std::filesystem::remove(folder + "/Fallback.lock");
}

TEST(ExecutablePath, IsTheTargetOfProcSelfExe)
{
    char *path = TkSystemInfo::executablePath();
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(std::string(path), std::filesystem::read_symlink("/proc/self/exe").string());
    EXPECT_GE(malloc_usable_size(path), 512u);
    free(path);
}

} // namespace
