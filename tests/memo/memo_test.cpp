/*
 * Exercises loading, saving, backing up, date-stamping and configuring the memo against real files
 * in temporary directories. Saves take the program directory, the new text, the auto-backup flag
 * and a fixed time, and the tests then compare raw GBK bytes and the exact set of file names left
 * behind. That set shows up stray backups and temporary files as well as missing ones. The
 * settings tests go through the same INI file in both directions, so the written keys and the
 * values read back are tied together.
 */
#include "memo/memo.h"
#include "platform/ini.h"
#include "platform/text.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <set>

using namespace numpick;
using numpick::test::FileSizeLimit;
using numpick::test::namesIn;
using numpick::test::readBytes;
using numpick::test::TempDir;
using numpick::test::writeBytes;
namespace fs = std::filesystem;

namespace {

// Passing the time in makes backup names predictable: this value gives 20190205083005. Its
// one-digit month, day, hour and second also show that the file name pads with zeros while the
// text stamp does not.
const DateTime kNow{2019, 2, 5, 8, 30, 5};
// Kept as GBK bytes, because the tests compare what is on disk and not decoded text.
const std::string kOld = toGbk(u"旧的备忘\r\n第二行");

} // namespace

// The text ends at the first NUL or 0x1A byte, whichever case applies, and whatever follows is
// dropped. A line break just before the 0x1A stays, and a file that starts with NUL gives empty
// text.
TEST(Memo, LoadStopsAtNulOrEndOfFileMarker)
{
    TempDir dir;
    struct Case {
        std::string bytes;
        std::u16string text;
    };
    // Strings holding a NUL are built with an explicit length, since building from a plain literal
    // would stop at the NUL and lose the very byte under test.
    const Case cases[] = {
        {toGbk(u"松◎竹\r\n梅"), u"松◎竹\r\n梅"},
        {toGbk(u"前面") + std::string("\0", 1) + toGbk(u"后面"), u"前面"},
        {toGbk(u"前面\r\n") + "\x1a" + toGbk(u"后面"), u"前面\r\n"},
        {std::string("\0abc", 4), u""},
        {"", u""},
    };
    for (const Case& c : cases) {
        writeBytes(dir / "备忘录.txt", c.bytes);
        EXPECT_EQ(loadMemoText(dir / "备忘录.txt"), c.text);
    }
    // A missing file reads as empty text and not as an error, so a first start needs no special
    // case.
    EXPECT_EQ(loadMemoText(dir / "missing.txt"), u"");
}

// Month, day and time fields are padded to two digits, which gives names of equal length that sort
// by time. Midnight on 2020-1-1 still yields all fourteen digits, 20200101000000.
TEST(Memo, BackupName)
{
    EXPECT_EQ(memoBackupName(kNow), u"备忘录(20190205083005备份).txt");
    EXPECT_EQ(memoBackupName({2099, 12, 31, 23, 59, 59}), u"备忘录(20991231235959备份).txt");
    EXPECT_EQ(memoBackupName({2020, 1, 1, 0, 0, 0}), u"备忘录(20200101000000备份).txt");
}

TEST(Memo, SaveWithoutBackupOverwritesInPlace)
{
    TempDir dir;
    writeBytes(dir / "备忘录.txt", kOld);
    const auto saved = saveMemo(ProgramDir(dir.path()), u"新的\r\n内容", false, kNow);
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved->hint, u"保存备忘录内容到文件成功！＾_＾");
    EXPECT_FALSE(saved->backup);
    EXPECT_EQ(readBytes(dir / "备忘录.txt"), toGbk(u"新的\r\n内容"));
    // The whole directory is compared, so a leftover temporary file would fail here too.
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"备忘录.txt"});
}

// Asking for a backup when there is nothing to back up is not a failure: the memo is created and
// the backup field stays empty.
TEST(Memo, AutoBackupWithoutMemoFileCreatesItAndNoBackup)
{
    TempDir dir;
    const auto saved = saveMemo(ProgramDir(dir.path()), u"第一次", true, kNow);
    ASSERT_TRUE(saved.ok());
    EXPECT_FALSE(saved->backup);
    EXPECT_EQ(readBytes(dir / "备忘录.txt"), toGbk(u"第一次"));
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"备忘录.txt"});
}

TEST(Memo, AutoBackupMovesTheOldFileIntoTheProgramDirectory)
{
    TempDir dir;
    TempDir elsewhere;
    // The working directory is moved to an empty directory during the save, so a backup placed by
    // relative path would turn up in elsewhere and not beside the memo.
    const fs::path before = fs::current_path();
    fs::current_path(elsewhere.path());
    writeBytes(dir / "备忘录.txt", kOld);
    const auto saved = saveMemo(ProgramDir(dir.path()), u"新的", true, kNow);
    // Restored before the first ASSERT, because a failing ASSERT returns from the test at once and
    // would leave later tests in the wrong directory.
    fs::current_path(before);
    ASSERT_TRUE(saved.ok());
    ASSERT_TRUE(saved->backup);
    EXPECT_EQ(*saved->backup, dir / "备忘录(20190205083005备份).txt");
    EXPECT_EQ(readBytes(dir / "备忘录(20190205083005备份).txt"), kOld);
    EXPECT_EQ(readBytes(dir / "备忘录.txt"), toGbk(u"新的"));
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"备忘录.txt", "备忘录(20190205083005备份).txt"}));
    EXPECT_TRUE(fs::is_empty(elsewhere.path()));
}

// Backup names resolve only to the second, so a second save at kNow meets a name already taken.
// The existing backup wins: it keeps kOld, and the save still succeeds but reports no backup.
TEST(Memo, SecondSaveInTheSameSecondMakesNoSecondBackup)
{
    TempDir dir;
    writeBytes(dir / "备忘录.txt", kOld);
    const ProgramDir pd(dir.path());
    ASSERT_TRUE(saveMemo(pd, u"第一次", true, kNow).ok());
    const auto second = saveMemo(pd, u"第二次", true, kNow);
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second->hint, u"保存备忘录内容到文件成功！＾_＾");
    EXPECT_FALSE(second->backup);
    EXPECT_EQ(readBytes(dir / "备忘录(20190205083005备份).txt"), kOld);
    EXPECT_EQ(readBytes(dir / "备忘录.txt"), toGbk(u"第二次"));
    EXPECT_EQ(namesIn(dir.path()).size(), 2u);

    // A second later the first save's text becomes the next backup.
    DateTime later = kNow;
    // Moving from second 5 to second 6 frees the name. The new backup holds 第二次, the text on disk
    // just before this third save.
    later.second = 6;
    ASSERT_TRUE(saveMemo(pd, u"第三次", true, later).ok());
    EXPECT_EQ(readBytes(dir / "备忘录(20190205083006备份).txt"), toGbk(u"第二次"));
}

// With a linked memo the new text must reach the link's target, and the link must survive. The
// backup has to be a regular file with the old text; a renamed link would show the new text
// instead.
TEST(Memo, AMemoThatIsALinkStaysOneAndItsBackupIsTheOldText)
{
    TempDir dir, synced;
    writeBytes(synced / "memo.txt", kOld);
    fs::create_symlink(synced / "memo.txt", dir / "备忘录.txt");
    const auto saved = saveMemo(ProgramDir(dir.path()), u"新的", true, kNow);
    ASSERT_TRUE(saved.ok()) << toUtf8(saved.error().message);
    // symlink_status looks at the link itself, whereas a plain status call would follow it to the
    // target.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "备忘录.txt")));
    EXPECT_EQ(readBytes(synced / "memo.txt"), toGbk(u"新的"));
    ASSERT_TRUE(saved->backup);
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(*saved->backup)));
    EXPECT_EQ(readBytes(*saved->backup), kOld);
    EXPECT_EQ(loadMemoText(dir / "备忘录.txt"), u"新的");
    // Writing through the link leaves nothing extra beside the target either.
    EXPECT_EQ(namesIn(synced.path()), std::set<std::string>{"memo.txt"});
}

TEST(Memo, FailedWriteLeavesTheOldFileAndMakesNoBackup)
{
    // Both modes are tried, since a failed save with backup on must also leave the old memo under
    // its own name.
    for (bool autoBackup : {false, true}) {
        TempDir dir;
        writeBytes(dir / "备忘录.txt", kOld);
        // Each of these characters takes two bytes in GBK, so the text needs 8000 bytes against a
        // limit of 1000.
        const std::u16string big(4000, u'码');
        // Declared outside the inner block, with a placeholder error, so that the result outlives
        // the limit object and can be checked after it is gone.
        Result<MemoSaved> saved = Error{};
        {
            FileSizeLimit limit(1000);
            saved = saveMemo(ProgramDir(dir.path()), big, autoBackup, kNow);
        }
        ASSERT_FALSE(saved.ok());
        EXPECT_EQ(saved.error().message, u"保存备忘录内容到文件失败！@_@ 请重新进行保存！\n原因：文件太大");
        EXPECT_EQ(readBytes(dir / "备忘录.txt"), kOld);
        // No backup and no temporary file left behind.
        EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"备忘录.txt"});
    }
}

// A regular file stands where the program directory should be. The save reports the system's
// reason in Chinese and leaves that file's content as it was.
TEST(Memo, ProgramDirectoryThatCannotHoldFilesFails)
{
    TempDir dir;
    writeBytes(dir / "plain-file", "x");
    const auto saved = saveMemo(ProgramDir(dir / "plain-file"), u"文字", true, kNow);
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.error().message, u"保存备忘录内容到文件失败！@_@ 请重新进行保存！\n原因：不是目录");
    EXPECT_EQ(readBytes(dir / "plain-file"), "x");
}

// Zero fields are cut from the end only, and the separators before them partly remain: 8:30:0
// becomes "8:30", 8:0:0 becomes "8:", and midnight leaves just the date and a space. Once a later
// field is nonzero, the zeros before it are kept, as in 0:0:7.
TEST(Memo, DateTimeStampLeavesOutTrailingZeroFields)
{
    struct Case {
        DateTime now;
        const char16_t* stamp;
    };
    const Case cases[] = {
        {{2019, 2, 5, 8, 30, 5}, u"\r\n【2019-2-5 8:30:5】\r\n"},
        {{2019, 2, 5, 8, 30, 0}, u"\r\n【2019-2-5 8:30】\r\n"},
        {{2019, 2, 5, 8, 0, 0}, u"\r\n【2019-2-5 8:】\r\n"},
        {{2019, 2, 5, 0, 0, 0}, u"\r\n【2019-2-5 】\r\n"},
        // Only the trailing fields go: an inner zero stays.
        {{2019, 12, 25, 0, 30, 0}, u"\r\n【2019-12-25 0:30】\r\n"},
        {{2019, 12, 25, 0, 0, 7}, u"\r\n【2019-12-25 0:0:7】\r\n"},
        {{2019, 12, 25, 23, 0, 59}, u"\r\n【2019-12-25 23:0:59】\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(memoDateTimeStamp(c.now), c.stamp);
}

TEST(MemoSettings, MissingKeysReadAsEmpty)
{
    TempDir dir;
    for (const std::string& ini : {std::string(), toGbk(u"[软件设置参数]\r\n置顶=真\r\n")}) {
        // The empty entry writes nothing, so the first pass reads a missing file and the second a
        // file without the memo section. Both must give the same defaults.
        if (!ini.empty())
            writeBytes(dir / "NumPick.ini", ini);
        const MemoSettings s = readMemoSettings(dir / "NumPick.ini");
        EXPECT_EQ(s.font, (MemoFont{u"", 0, false, false, false, false, 0}));
        EXPECT_FALSE(s.autoBackup);
    }
}

TEST(MemoSettings, KeysAsWritten)
{
    TempDir dir;
    // Only 真 counts as true, so 是 reads as false. A size is taken from its leading digits, 12abc
    // giving 12, and the colour is decimal: 16711680 is 0xFF0000.
    writeBytes(dir / "NumPick.ini", toGbk(u"[备忘录参数]\r\n加粗=真\r\n倾斜=假\r\n删除线=真\r\n下划线=是\r\n"
                                          u"字体名称=黑体\r\n字体大小=12abc\r\n字体颜色=16711680\r\n自动备份=真\r\n"));
    const MemoSettings s = readMemoSettings(dir / "NumPick.ini");
    EXPECT_EQ(s.font, (MemoFont{u"黑体", 12, true, false, true, false, 0xFF0000}));
    EXPECT_TRUE(s.autoBackup);

    struct Case {
        const char16_t* size;
        int points;
    };
    // A size with no leading digits, a negative one and one too large to hold all fall back to 0.
    for (const Case& c : {Case{u"abc", 0}, Case{u"-5", 0}, Case{u"99999999999999", 0}, Case{u"72", 72}}) {
        writeBytes(dir / "NumPick.ini", toGbk(u"[备忘录参数]\r\n字体大小=" + std::u16string(c.size) + u"\r\n"));
        EXPECT_EQ(readMemoSettings(dir / "NumPick.ini").font.size, c.points) << toUtf8(c.size);
    }
}

TEST(MemoSettings, WriteKeepsOtherSectionsAndReadsBack)
{
    TempDir dir;
    const std::string other = toGbk(u"[软件设置参数]\r\n置顶=真\r\n");
    writeBytes(dir / "NumPick.ini", other);
    // The colour's three bytes all differ, so a swapped byte order would show. 0x563412 is written
    // in decimal as 5649426.
    const MemoFont font{u"宋体", 14, true, false, false, true, 0x563412};
    ASSERT_TRUE(writeSettings(dir / "NumPick.ini", memoFontSettings(font)).ok());
    // The font and the backup flag are written by separate calls into one section. The second call
    // must add its key and leave the font keys alone.
    ASSERT_TRUE(writeSettings(dir / "NumPick.ini", {writeBool(setting<SettingId::MemoAutoBackup>, true)}).ok());
    EXPECT_EQ(readBytes(dir / "NumPick.ini"),
              other + toGbk(u"[备忘录参数]\r\n加粗=真\r\n倾斜=假\r\n删除线=假\r\n下划线=真\r\n字体名称=宋体\r\n"
                            u"字体大小=14\r\n字体颜色=5649426\r\n自动备份=真\r\n"));
    const MemoSettings s = readMemoSettings(dir / "NumPick.ini");
    EXPECT_EQ(s.font, font);
    EXPECT_TRUE(s.autoBackup);
    // Writing false over an existing true shows that the key is replaced; a second line for the
    // same key could leave the old value in force.
    ASSERT_TRUE(writeSettings(dir / "NumPick.ini", {writeBool(setting<SettingId::MemoAutoBackup>, false)}).ok());
    EXPECT_FALSE(readMemoSettings(dir / "NumPick.ini").autoBackup);
}
