// Saves under failing conditions: an unwritable program directory, a full
// disk, a process killed in the middle of a save, and damaged files. After
// each, the previous file must be intact and nothing may crash.
#include "history/historyfile.h"
#include "memo/memo.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/text.h"
#include "shell/settings.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace numpick;
using namespace numpick::history;
using numpick::test::readBytes;
using numpick::test::TempDir;
using numpick::test::writeBytes;

namespace {

// Runs the action in a child process under the given condition and returns
// whether the action reported success (exit 0) — a crash counts as neither.
enum class Condition { ReadOnlyDirectory, DiskFull };

int inChild(Condition condition, const std::filesystem::path& dir, const std::function<bool()>& action)
{
    const pid_t pid = fork();
    if (pid == 0) {
        if (condition == Condition::DiskFull) {
            // Writes beyond 16 bytes fail as on a full disk (EFBIG), for root too.
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{16, 16};
            setrlimit(RLIMIT_FSIZE, &limit);
        } else {
            // Root ignores permissions, so the child gives up root first.
            chmod(dir.c_str(), 0555);
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                _exit(3);
        }
        _exit(action() ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    chmod(dir.c_str(), 0755);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

struct Fixture {
    TempDir dir;
    ProgramDir program{dir.path()};
    std::string memo = toGbk(u"旧的备忘录内容\r\n第二行\r\n");
    std::string ini = toGbk(u"[软件设置参数]\r\n置顶=假\r\n风格=蓝色\r\n[备忘录参数]\r\n自动备份=真\r\n");
    std::string history;

    Fixture()
    {
        const std::string key = historyKey(kDefaultHistoryPassword);
        history = encryptHistory({"2019001 20190101 01 02 03 04 05 06 07 蛇 金"}, key);
        writeBytes(program.memoFile(), memo);
        writeBytes(program.configFile(), ini);
        writeBytes(program.historyFile(), history);
        chmod(program.memoFile().c_str(), 0644);
        chmod(program.configFile().c_str(), 0644);
        chmod(program.historyFile().c_str(), 0644);
    }
    void expectIntact() const
    {
        EXPECT_EQ(readBytes(program.memoFile()), memo);
        EXPECT_EQ(readBytes(program.configFile()), ini);
        EXPECT_EQ(readBytes(program.historyFile()), history);
        int files = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
            (void)e;
            ++files;
        }
        EXPECT_EQ(files, 3) << "a temporary or backup file was left behind";
    }
};

const std::u16string kLongMemo(4096, u'新');

} // namespace

class FailingSave : public ::testing::TestWithParam<Condition> { };

TEST_P(FailingSave, MemoSaveFailsAndKeepsTheOldFile)
{
    Fixture f;
    const int rc = inChild(GetParam(), f.dir.path(), [&] {
        auto r = saveMemo(f.program, kLongMemo, /*autoBackup=*/true, DateTime{2019, 2, 5, 8, 30, 5});
        return r.ok() || r.error().message != kMemoSaveFailedHint ? true : false;
    });
    EXPECT_EQ(rc, 1) << "the save must fail with its failure hint";
    f.expectIntact();
}

TEST_P(FailingSave, SettingsSaveFailsAndKeepsTheOldFile)
{
    Fixture f;
    const int rc = inChild(GetParam(), f.dir.path(), [&] {
        SettingsState boxes;
        boxes.siteUrl = std::u16string(2048, u'x');
        return saveSettings(f.program.configFile(), boxes).ok();
    });
    EXPECT_EQ(rc, 1);
    f.expectIntact();
}

TEST_P(FailingSave, HistoryReplaceFailsAndKeepsTheOldFile)
{
    Fixture f;
    const int rc = inChild(GetParam(), f.dir.path(), [&] {
        return replaceHistoryFile(f.program.historyFile(), f.program.historyBackup(), std::string(4096, 'x')).ok();
    });
    EXPECT_EQ(rc, 1);
    f.expectIntact();
}

INSTANTIATE_TEST_SUITE_P(Conditions, FailingSave, ::testing::Values(Condition::ReadOnlyDirectory, Condition::DiskFull),
                         [](const auto& info) {
                             return std::string(info.param == Condition::DiskFull ? "DiskFull" : "ReadOnlyDirectory");
                         });

TEST(KilledSave, FileIsEitherOldOrNewNeverAMix)
{
    TempDir dir;
    const auto file = dir / "备忘录.txt";
    const std::string a(3 << 20, 'a'), b(2 << 20, 'b');
    ASSERT_TRUE(writeFileAtomic(file, a).ok());
    std::mt19937 random(20190205);
    for (int round = 0; round < 12; ++round) {
        const pid_t pid = fork();
        if (pid == 0) {
            for (int i = 0;; ++i)
                (void)writeFileAtomic(file, i % 2 ? a : b);
        }
        usleep(2000 + random() % 30000);
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        const std::string now = readBytes(file);
        ASSERT_TRUE(now == a || now == b) << "round " << round << ": " << now.size() << " bytes";
    }
}

TEST(DamagedFiles, InvalidGbkHugeLinesAndNulBytesNeitherCrashNorLoseKeys)
{
    TempDir dir;
    ProgramDir program(dir.path());
    const std::string hugeLine = "[x]\r\nhuge=" + std::string(10 << 20, '\xb0') + "\r\n";
    const std::string damaged = std::string("\xff\xfe\x81[\xc8\xed]\r\nbad\0line\r\n", 16) + hugeLine +
                                toGbk(u"[备忘录参数]\r\n自动备份=真\r\n字体大小=99999999999\r\n");
    writeBytes(program.configFile(), damaged);
    EXPECT_TRUE(readMemoSettings(program.configFile()).autoBackup);
    EXPECT_EQ(readMemoSettings(program.configFile()).font.size, 0);
    const LoadedSettings loaded = loadSettings(program.configFile(), SettingsState{});
    ASSERT_TRUE(loaded.applied);
    ASSERT_TRUE(saveSettings(program.configFile(), loaded.boxes).ok());
    const std::string after = readBytes(program.configFile());
    EXPECT_EQ(after.substr(0, 16), damaged.substr(0, 16));
    EXPECT_NE(after.find(hugeLine), std::string::npos);

    writeBytes(program.memoFile(), std::string("abc\0def", 7) + std::string(10 << 20, '\x81'));
    EXPECT_EQ(loadMemoText(program.memoFile()), u"abc");
    writeBytes(program.memoFile(), std::string(10 << 20, '\x81'));
    EXPECT_EQ(loadMemoText(program.memoFile()).size(), size_t(5 << 20)); // 81 81 is one character
}
