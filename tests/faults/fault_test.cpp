// Saves under failing conditions: an unwritable program directory, a full
// disk, a process killed in the middle of a save, and damaged files. After
// each, the previous file must be intact and nothing may crash.
#include "history/historyfile.h"
#include "memo/memo.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/text.h"
#include "settings/settings.h"
#include "support/history_file.h"
#include "support/killed_saves.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace numpick;
using namespace numpick::history;
using numpick::test::killSavesAtRandom;
using numpick::test::readBytes;
using numpick::test::TempDir;
using numpick::test::writeBytes;

namespace {

// Runs the action in a child process under the given condition and returns
// whether the action reported success (exit 0) — a crash counts as neither.
enum class Condition { ReadOnlyDirectory, DiskFull };

// The return value is 0 when the action returned true, 1 when it returned false, 3 when root could
// not be given up, and 100 plus the signal number after a crash, for example 111 for signal 11.
// Callers that expect a failed save compare with exactly 1, so neither a crash nor a broken set-up
// passes for one.
int inChild(Condition condition, const std::filesystem::path& dir, const std::function<bool()>& action)
{
    // The size limit and the change of user last for the life of the process, so they are confined
    // to a child. The directory's mode is on disk and outlives it.
    const pid_t pid = fork();
    if (pid == 0) {
        if (condition == Condition::DiskFull) {
            // The child ends with _exit: the limit is never lifted.
            static test::FileSizeLimit small(16);
        } else {
            // Root ignores permissions, so the child gives up root first.
            chmod(dir.c_str(), 0555);
            // The group goes first: once the user is no longer root, setgid would be refused.
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                _exit(3);
        }
        // _exit skips the exit handlers and static destructors inherited from the test program,
        // and does not flush its copied output buffers a second time.
        _exit(action() ? 0 : 1);
    }
    int status = 0;
    // The mode may be restored only after the child has ended, or the save could find the
    // directory writable again.
    waitpid(pid, &status, 0);
    chmod(dir.c_str(), 0755);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// A program directory with a memo, a settings file and a history file whose exact bytes are
// remembered. dir must stay declared before program, which is initialised from its path.
struct Fixture {
    TempDir dir;
    ProgramDir program{dir.path()};
    std::string memo = toGbk(u"旧的备忘录内容\r\n第二行\r\n");
    std::string ini = toGbk(u"[软件设置参数]\r\n置顶=假\r\n风格=蓝色\r\n[备忘录参数]\r\n自动备份=真\r\n");
    std::string history;

    Fixture()
    {
        writeBytes(program.memoFile(), memo);
        writeBytes(program.configFile(), ini);
        history = test::writeHistoryFile(program.historyFile(), test::smallHistory());

        // Set explicitly so that the umask has no say: the child may run as another user and must
        // still be able to read the files.
        chmod(program.memoFile().c_str(), 0644);
        chmod(program.configFile().c_str(), 0644);
        chmod(program.historyFile().c_str(), 0644);
    }
    void expectIntact() const
    {
        EXPECT_EQ(readBytes(program.memoFile()), memo);
        EXPECT_EQ(readBytes(program.configFile()), ini);
        EXPECT_EQ(readBytes(program.historyFile()), history);
        // Content alone would not show a stray file, so the entries are counted as well; the three
        // files must be the only ones.
        int files = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
            (void)e;
            ++files;
        }
        EXPECT_EQ(files, 3) << "a temporary or backup file was left behind";
    }
};

// Each of these characters takes two bytes in GBK, so the file would have 8192 bytes, far above
// the child's limit of 16.
const std::u16string kLongMemo(4096, u'新');

} // namespace

class FailingSave : public ::testing::TestWithParam<Condition> { };

TEST_P(FailingSave, MemoSaveFailsAndKeepsTheOldFile)
{
    Fixture f;
    // The failure hint, and the reason on a line of its own.
    const std::u16string said = std::u16string(kMemoSaveFailedHint) + u"\n原因：" +
                                (GetParam() == Condition::DiskFull ? u"文件太大" : u"权限不足");
    // Only an exit code comes back from the child, so the message is compared inside it. The
    // action returns true both for a save that worked and for one with the wrong message; the
    // expected 1 therefore means it failed with exactly this text.
    const int rc = inChild(GetParam(), f.dir.path(), [&] {
        // With automatic backup on, a backup left by the failed save would show up as a fourth
        // file.
        auto r = saveMemo(f.program, kLongMemo, /*autoBackup=*/true, DateTime{2019, 2, 5, 8, 30, 5});
        return r.ok() || r.error().message != said ? true : false;
    });
    EXPECT_EQ(rc, 1) << "the save must fail with its failure hint and its reason";
    f.expectIntact();
}

TEST_P(FailingSave, SettingsSaveFailsAndKeepsTheOldFile)
{
    Fixture f;
    const int rc = inChild(GetParam(), f.dir.path(), [&] {
        SettingsState boxes;
        // The long address makes sure that the new settings exceed the size limit too.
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
                             // The returned text becomes part of the test name, so it has to be
                             // unique and may hold only letters, digits and underscores.
                             return std::string(info.param == Condition::DiskFull ? "DiskFull" : "ReadOnlyDirectory");
                         });

TEST(KilledSave, FileIsEitherOldOrNewNeverAMix)
{
    TempDir dir;
    const auto file = dir / "备忘录.txt";
    // The two contents differ in letter and in length, so a cut-off file, or a short text written
    // over a longer one, matches neither. Megabytes give a kill time to land in the middle of a
    // write.
    const std::string a(3 << 20, 'a'), b(2 << 20, 'b');
    // Puts a complete file in place first, so that even a kill before the first finished save
    // leaves something valid to find.
    ASSERT_TRUE(writeFileAtomic(file, a).ok());
    // Odd saves write a and even ones b, so successive saves change the content.
    killSavesAtRandom([&](int i) { (void)writeFileAtomic(file, i % 2 ? a : b); },
                      [&](int round) {
                          const std::string now = readBytes(file);
                          ASSERT_TRUE(now == a || now == b) << "round " << round << ": " << now.size() << " bytes";
                      });
}

namespace {

// Lists the files directly in the directory whose names contain .tmp, the trace of a save that was
// cut short.
std::vector<std::string> leftoversIn(const std::filesystem::path& dir)
{
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().find(".tmp") != std::string::npos)
            found.push_back(e.path().filename().string());
    return found;
}

} // namespace

TEST(KilledSave, MemoFileIsAlwaysThereWithTheOldOrTheNewText)
{
    TempDir dir;
    const ProgramDir program(dir.path());
    // In GBK both characters take two bytes, which makes files of 2 MiB and 3 MiB.
    const std::u16string a(1 << 20, u'甲'), b(3 << 19, u'乙');
    const std::string aBytes = toGbk(a), bBytes = toGbk(b);
    writeBytes(program.memoFile(), aBytes);
    killSavesAtRandom(
        [&](int i) {
            // A new second for every save, so each one makes a backup.
            DateTime now{2019, 2, 5, 8, 30, 0};
            // Save 125, for example, gets 08:02:05; the times repeat only after 3600 saves.
            now.minute = i / 60 % 60;
            now.second = i % 60;
            (void)saveMemo(program, i % 2 ? a : b, true, now);
        },
        [&](int round) {
            // Asked before reading, because a kill between moving the old file away and putting
            // the new one in place would leave no memo at all.
            ASSERT_TRUE(std::filesystem::exists(program.memoFile())) << "round " << round;
            const std::string now = readBytes(program.memoFile());
            ASSERT_TRUE(now == aBytes || now == bBytes) << "round " << round << ": " << now.size() << " bytes";
        });
    // This save runs undisturbed, so any temporary file still there afterwards was not cleared by
    // it.
    ASSERT_TRUE(saveMemo(program, u"最后", true, DateTime{2020, 1, 1, 0, 0, 0}).ok());
    EXPECT_EQ(leftoversIn(dir.path()), std::vector<std::string>{}) << "the next save clears what kills left";
}

TEST(KilledSave, HistoryFileIsOldOrNewAndTheBackupIsTheFirstFile)
{
    TempDir dir;
    const ProgramDir program(dir.path());
    // Three distinct contents are needed: the original stays valid until a first save gets
    // through, and it must stay recognisable in the backup later.
    const std::string original(1 << 20, 'o'), a(3 << 20, 'a'), b(2 << 20, 'b');
    writeBytes(program.historyFile(), original);
    killSavesAtRandom(
        [&](int i) { (void)replaceHistoryFile(program.historyFile(), program.historyBackup(), i % 2 ? a : b); },
        [&](int round) {
            ASSERT_TRUE(std::filesystem::exists(program.historyFile())) << "round " << round;
            const std::string now = readBytes(program.historyFile());
            ASSERT_TRUE(now == original || now == a || now == b) << "round " << round << ": " << now.size();
            // An early kill may come before the backup is made, so its absence is allowed. Once it
            // exists it must be the complete original, and later saves must not replace it with a
            // or b.
            if (std::filesystem::exists(program.historyBackup())) {
                ASSERT_EQ(readBytes(program.historyBackup()), original) << "round " << round;
            }
        });
    ASSERT_TRUE(replaceHistoryFile(program.historyFile(), program.historyBackup(), "last").ok());
    EXPECT_EQ(readBytes(program.historyBackup()), original);
    EXPECT_EQ(leftoversIn(dir.path()), std::vector<std::string>{});
}

TEST(SavedFiles, KeepTheModeOfTheFilesTheyReplace)
{
    Fixture f;
    // 0600 differs from the 0644 that the fixture sets, so a replacement that does not take over
    // the mode is noticed.
    for (const auto& file : {f.program.memoFile(), f.program.configFile(), f.program.historyFile()})
        ASSERT_EQ(chmod(file.c_str(), 0600), 0);
    SettingsState boxes;
    boxes.siteUrl = u"http://example.invalid";
    ASSERT_TRUE(saveSettings(f.program.configFile(), boxes).ok());
    const auto memo = saveMemo(f.program, u"新的", true, DateTime{2019, 2, 5, 8, 30, 5});
    // The backup's path is optional and is dereferenced below, so the test must stop here when
    // there is none.
    ASSERT_TRUE(memo.ok() && memo->backup);
    ASSERT_TRUE(replaceHistoryFile(f.program.historyFile(), f.program.historyBackup(), "new").ok());
    for (const auto& file : {f.program.memoFile(), *memo->backup, f.program.configFile(), f.program.historyFile(),
                             f.program.historyBackup()})
        EXPECT_EQ(test::fileMode(file), 0600u) << file;
}

TEST(DamagedFiles, InvalidGbkHugeLinesAndNulBytesNeitherCrashNorLoseKeys)
{
    TempDir dir;
    ProgramDir program(dir.path());
    const std::string hugeLine = "[x]\r\nhuge=" + std::string(10 << 20, '\xb0') + "\r\n";
    // The explicit length keeps the NUL byte in the string; built from the bare literal, it would
    // end there.
    const std::string damaged = std::string("\xff\xfe\x81[\xc8\xed]\r\nbad\0line\r\n", 16) + hugeLine +
                                toGbk(u"[备忘录参数]\r\n自动备份=真\r\n字体大小=99999999999\r\n");
    writeBytes(program.configFile(), damaged);
    EXPECT_TRUE(readMemoSettings(program.configFile()).autoBackup);
    // The number does not fit into 32 bits and has to come out as 0, not as some wrapped value.
    EXPECT_EQ(readMemoSettings(program.configFile()).font.size, 0);
    const LoadedSettings loaded = loadSettings(program.configFile(), SettingsState{});
    ASSERT_TRUE(loaded.applied);
    ASSERT_TRUE(saveSettings(program.configFile(), loaded.boxes).ok());
    // Saving may change the keys it knows, but the unreadable start and the 10 MiB line must come
    // back byte for byte.
    const std::string after = readBytes(program.configFile());
    EXPECT_EQ(after.substr(0, 16), damaged.substr(0, 16));
    EXPECT_NE(after.find(hugeLine), std::string::npos);

    // Memo text ends at the first NUL, so neither def nor the megabytes behind it are loaded.
    writeBytes(program.memoFile(), std::string("abc\0def", 7) + std::string(10 << 20, '\x81'));
    EXPECT_EQ(loadMemoText(program.memoFile()), u"abc");
    writeBytes(program.memoFile(), std::string(10 << 20, '\x81'));
    EXPECT_EQ(loadMemoText(program.memoFile()).size(), size_t(5 << 20)); // 81 81 is one character
}
