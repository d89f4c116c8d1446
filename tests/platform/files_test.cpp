/*
 * Checks reading, saving, copying and renaming of files, and how the program's own directory is
 * chosen, all against real files in temporary directories. A save writes a temporary beside its
 * target and then takes the target's place, so the tests compare directory listings as well as
 * contents to catch anything left over. Leftovers of killed saves are cleared in two ways: by the
 * next save of the same file, and by ProgramDir for the program's own files.
 */
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/programdir.h"
#include "platform/text.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <set>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace numpick;
using numpick::test::namesIn;
using numpick::test::TempDir;

TEST(Files, AtomicWriteReplacesWholeFileAndLeavesNoTemporary)
{
    TempDir dir;
    const auto file = dir.path() / pathFromU16(u"备忘录.txt");
    ASSERT_TRUE(writeFileAtomic(file, "old").ok());
    ASSERT_TRUE(writeFileAtomic(file, "new content").ok());
    EXPECT_EQ(readFileBytes(file).value(), "new content");
    // A temporary left beside the target would make this two.
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST(Files, FailedWriteKeepsOldFileAndNamesTheFile)
{
    TempDir dir;
    const auto file = dir / "x.txt";
    ASSERT_TRUE(writeFileAtomic(file, "keep").ok());
    // A target inside a directory that does not exist cannot be written.
    auto r = writeFileAtomic(dir / "missing" / "x.txt", "lost");
    ASSERT_FALSE(r.ok());
    EXPECT_NE(toUtf8(r.error().message).find("x.txt"), std::string::npos);
    EXPECT_EQ(readFileBytes(file).value(), "keep");
}

namespace {

} // namespace

TEST(Files, NextSaveRemovesWhatKilledSavesOfTheSameFileLeft)
{
    TempDir dir;
    // Near misses that a save of x.txt must leave alone. A leftover is the exact file name,
    // ".tmp", digits, a hyphen and digits, with nothing after; these lack a part, contain letters,
    // go on too long or belong to another file.
    const std::set<std::string> others = {
        "x.txt.tmp", "x.txt.tmp12", "x.txt.tmpab-12", "x.txt.tmp1-2.txt", "y.txt.tmp5-6", "xx.txt.tmp1-2", "notes",
    };
    for (const std::string& name : others)
        test::writeBytes(dir / name, "other");
    // These two do match the pattern and have to go, whatever their size.
    test::writeBytes(dir / "x.txt.tmp123456-0", std::string(1 << 20, 'k'));
    test::writeBytes(dir / "x.txt.tmp9-41", "killed");
    // A save of the same file running in another process right now.
    test::writeBytes(dir / "x.txt.tmp77-1", "running");
    // The descriptor holds the lock, so it stays open until the save below has finished; a
    // read-only one is enough for flock.
    const int running = open((dir / "x.txt.tmp77-1").c_str(), O_RDONLY);
    ASSERT_GE(running, 0);
    ASSERT_EQ(flock(running, LOCK_EX), 0);

    // flock locks belong to the open file, so a second open in this process
    // meets the lock just as another process would.
    ASSERT_TRUE(writeFileAtomic(dir / "x.txt", "saved").ok());
    std::set<std::string> expected = others;
    expected.insert({"x.txt", "x.txt.tmp77-1"});
    EXPECT_EQ(namesIn(dir.path()), expected);
    // Closing releases the lock. From here on x.txt.tmp77-1 survives for another reason: x.txt is
    // not one of the program's own files.
    close(running);

    // The start of the program clears its own files only.
    const ProgramDir program(dir.path());
    for (std::u16string_view name : {u"NumPick.ini", u"备忘录.txt", u"开奖记录.Hst", u"开奖记录.Hst.bak",
                                     u"投注记录.txt", u"赔率.ini", u"杀码记录.txt"})
        test::writeBytes(program.file(std::u16string(name) + u".tmp1-1"), "killed");
    program.removeSaveLeftovers();
    // The listing is the same as before, so all seven planted leftovers are gone and those of
    // x.txt are untouched.
    EXPECT_EQ(namesIn(dir.path()), expected);
}

TEST(Files, ReplacedFileKeepsItsMode)
{
    TempDir dir;
    const auto file = dir / "NumPick.ini";
    // With 0444 the file itself cannot be opened for writing by an ordinary user, yet the save has
    // to succeed, because it replaces the file instead of writing into it.
    for (mode_t mode : {0600, 0640, 0444, 0755}) {
        ASSERT_TRUE(writeFileAtomic(file, "old").ok());
        ASSERT_EQ(chmod(file.c_str(), mode), 0);
        ASSERT_TRUE(writeFileAtomic(file, "new").ok());
        EXPECT_EQ(test::fileMode(file), mode);
        EXPECT_EQ(readFileBytes(file).value(), "new");

        // A second name or a copy is as private as the file.
        const auto other = dir / "copy";
        ASSERT_TRUE(linkOrCopyFile(file, other).ok());
        EXPECT_EQ(test::fileMode(other), mode);
        EXPECT_EQ(readFileBytes(other).value(), "new");
        EXPECT_FALSE(linkOrCopyFile(file, other).ok()) << "an existing file is not replaced";
        // linkOrCopyFile() refuses an existing target, so the copy has to go before the next mode
        // is tried.
        std::filesystem::remove(other);
    }
}

TEST(Files, StreamedFileIsASaveLikeTheOthers)
{
    TempDir dir;
    const auto file = dir / "组合.txt";
    test::writeBytes(file, "old");
    ASSERT_EQ(chmod(file.c_str(), 0600), 0);
    test::writeBytes(dir / "组合.txt.tmp9-41", "killed");
    {
        // The block ends the object's life before the checks, so the listing below also covers
        // what its destructor does.
        StreamedFile streamed(file);
        ASSERT_TRUE(streamed.open().ok());
        streamed.write("01 02\r\n");
        // Another save of the same file meanwhile leaves this one alone.
        ASSERT_TRUE(writeFileAtomic(file, "other save").ok());
        streamed.write("01 03\r\n");
        // The commit comes last and wins: "other save" is replaced by the two streamed pieces.
        ASSERT_TRUE(streamed.commit().ok());
    }
    EXPECT_EQ(readFileBytes(file).value(), "01 02\r\n01 03\r\n");
    EXPECT_EQ(test::fileMode(file), 0600u);
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"组合.txt"});

    // Dropped without a commit: the target as it was, no temporary left.
    {
        StreamedFile dropped(file);
        ASSERT_TRUE(dropped.open().ok());
        dropped.write("half");
    }
    EXPECT_EQ(readFileBytes(file).value(), "01 02\r\n01 03\r\n");
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"组合.txt"});

    StreamedFile nowhere(dir / "missing" / "x.txt");
    EXPECT_FALSE(nowhere.open().ok());
    // A caller that ignored the failed open() still learns at commit() that nothing was saved.
    EXPECT_FALSE(nowhere.commit().ok());
}

TEST(Files, ReadMissingFileNamesIt)
{
    TempDir dir;
    auto r = readFileBytes(dir / "nope.Hst");
    ASSERT_FALSE(r.ok());
    EXPECT_NE(toUtf8(r.error().message).find("nope.Hst"), std::string::npos);
}

TEST(Files, EveryReaderGivesTheReasonTheOpenFailed)
{
    TempDir dir;
    ASSERT_TRUE(writeFileAtomic(dir / "file", "x").ok());
    const std::filesystem::path underAFile = dir / "file" / "x"; // ENOTDIR, not a missing file
    const auto whole = readFileBytes(underAFile);
    // A path below a plain file fails with ENOTDIR. All three ways of reading have to pass that
    // reason on rather than report a missing file.
    FileReader reader(underAFile);
    const auto opened = reader.open();
    const auto pieces = readFilePieces(underAFile, 16, [](std::string_view) { return true; });
    for (const Error* e : {&whole.error(), &opened.error(), &pieces.error()})
        EXPECT_NE(toUtf8(e->message).find("不是目录"), std::string::npos) << toUtf8(e->message);
}

TEST(Files, ReadingADirectoryIsAnErrorNotACrash)
{
    TempDir dir;
    std::filesystem::create_directory(dir / "NumPick.ini");
    EXPECT_FALSE(readFileBytes(dir / "NumPick.ini").ok());
    // Unlike readFileBytes(), iniRead() has no error to return: an unreadable file looks like one
    // without the key.
    EXPECT_EQ(iniRead(dir / "NumPick.ini", u"软件设置参数", u"置顶"), u"");
}

TEST(Files, RenameWithoutReplaceKeepsExistingTarget)
{
    TempDir dir;
    ASSERT_TRUE(writeFileAtomic(dir / "a", "a").ok());
    ASSERT_TRUE(writeFileAtomic(dir / "b", "b").ok());
    // The last argument allows replacing. Without it an existing target makes the rename fail and
    // both files stay, which the second rename relies on.
    EXPECT_FALSE(renameFile(dir / "a", dir / "b", false).ok());
    EXPECT_EQ(readFileBytes(dir / "b").value(), "b");
    EXPECT_TRUE(renameFile(dir / "a", dir / "b", true).ok());
    EXPECT_EQ(readFileBytes(dir / "b").value(), "a");
}

TEST(ProgramDirectory, CommandLineThenEnvironmentThenExecutable)
{
    TempDir a, b, c;
    EXPECT_EQ(resolveProgramDirectory(a.path(), b.path().c_str(), c.path()).value(), a.path());
    EXPECT_EQ(resolveProgramDirectory(std::nullopt, b.path().c_str(), c.path()).value(), b.path());
    // An environment value that is empty counts as unset, just like a null one, and the
    // executable's directory is used.
    EXPECT_EQ(resolveProgramDirectory(std::nullopt, "", c.path()).value(), c.path());
    EXPECT_EQ(resolveProgramDirectory(std::nullopt, nullptr, c.path()).value(), c.path());
}

TEST(ProgramDirectory, MissingDirectoryIsAnErrorAndNothingIsCreated)
{
    TempDir a;
    const auto missing = a / "gone";
    auto r = resolveProgramDirectory(missing, nullptr, a.path());
    ASSERT_FALSE(r.ok());
    EXPECT_NE(toUtf8(r.error().message).find("gone"), std::string::npos);
    // A mistyped directory is reported and must not be made on the spot.
    EXPECT_FALSE(std::filesystem::exists(missing));
    // A file is not a directory either.
    numpick::test::writeBytes(a / "file", "x");
    EXPECT_FALSE(resolveProgramDirectory(a / "file", nullptr, a.path()).ok());
}

TEST(ProgramDirectory, InstalledCopyWithoutWritableDirectoryUsesTheUserDirectory)
{
    TempDir home;
    numpick::test::writeBytes(home / "file", "x");
    // A directory below a plain file cannot be made by anyone, root included, so the case works
    // whoever runs the test.
    const auto notADirectory = home / "file" / "bin";
    const auto user = home / ".local" / "share" / "numpick";
    auto r = resolveProgramDirectory(std::nullopt, nullptr, notADirectory, user);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value(), user);
    EXPECT_TRUE(std::filesystem::is_directory(user));
    EXPECT_TRUE(std::filesystem::is_empty(user));
    // Root could write to /usr/bin, but the answer expected here is the user directory all the
    // same.
    EXPECT_EQ(resolveProgramDirectory(std::nullopt, nullptr, "/usr/bin", user).value(), user);
    // A directory the user named is never replaced by another one.
    EXPECT_FALSE(resolveProgramDirectory(notADirectory, nullptr, home.path(), user).ok());
}

TEST(ProgramDirectory, FileNamesAreTheProgramsOwn)
{
    // Only names are compared, so /data need not exist.
    ProgramDir dir("/data");
    EXPECT_EQ(dir.configFile(), std::filesystem::path("/data/NumPick.ini"));
    EXPECT_EQ(pathToU16(dir.historyFile().filename()), u"开奖记录.Hst");
    EXPECT_EQ(pathToU16(dir.historyBackup().filename()), u"开奖记录.Hst.bak");
    EXPECT_EQ(pathToU16(dir.memoFile().filename()), u"备忘录.txt");
    EXPECT_EQ(pathToU16(dir.killRecordFile().filename()), u"杀码记录.txt");
}
