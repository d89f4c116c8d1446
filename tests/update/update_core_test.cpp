/*
 * Checks the update logic without a window or a server: parsing the announcement, building the
 * notes text and file names, reading a digest, and swapping the executable. The parsing tests work
 * on literal bytes, while the swap tests write small files into a TempDir and then look at
 * contents, names and modes. A swap has three outcomes that the tests keep apart: an error, a
 * success without a path when there was nothing to install, and a success holding the path of the
 * new build.
 */
#include "platform/text.h"
#include "support/temp_dir.h"
#include "update/update.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

using namespace numpick;
using numpick::test::readBytes;
using numpick::test::TempDir;
using numpick::test::writeBytes;
namespace fs = std::filesystem;

// One announcement and what parsing must make of it; latest and notes are compared only when
// offered is true.
struct InfoCase {
    const char* name;
    std::string bytes;
    bool offered;
    std::u16string latest;
    std::vector<std::u16string> notes;
};

// GoogleTest finds this overload through the argument's type and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const InfoCase& c, std::ostream* os)
{
    *os << c.name;
}

class UpdateInfoTest : public ::testing::TestWithParam<InfoCase> { };

TEST_P(UpdateInfoTest, Parses)
{
    const InfoCase& c = GetParam();
    const auto info = parseUpdateInfo(c.bytes);
    ASSERT_EQ(info.has_value(), c.offered);
    if (!info)
        return;
    EXPECT_EQ(info->latestVersion, c.latest);
    EXPECT_EQ(info->notes, c.notes);
}

// An offer needs eight leading digits that are later than the running build: 20190206 is offered,
// 20190205 is not. The notes start at the tenth byte and leave out the last byte, whatever it is,
// so "one item only." loses its full stop and ten bytes give no notes. They are split at each @,
// which is why "a@" yields an empty second item. In letter_inside the fifth character is the
// letter O, not a zero.
INSTANTIATE_TEST_SUITE_P(
    Table, UpdateInfoTest,
    ::testing::Values(InfoCase{"newer_with_items", "20190301\n1.fix@2.add\n", true, u"20190301", {u"1.fix", u"2.add"}},
                      InfoCase{"newer_gbk_notes",
                               "20190301 " + toGbk(u"修复统计@新增直播") + "\n",
                               true,
                               u"20190301",
                               {u"修复统计", u"新增直播"}},
                      InfoCase{"newer_without_at", "20200101 one item only.", true, u"20200101", {u"one item only"}},
                      InfoCase{"trailing_at_keeps_empty_item", "20190206 a@\n", true, u"20190206", {u"a", u""}},
                      InfoCase{"eight_bytes_only", "20190301", true, u"20190301", {}},
                      InfoCase{"ten_bytes_no_notes", "20190301\r\n", true, u"20190301", {}},
                      InfoCase{"same", "20190205\nnothing new\n", false, u"", {}},
                      InfoCase{"older", "20181231\nold\n", false, u"", {}},
                      InfoCase{"short", "2019030", false, u"", {}}, InfoCase{"empty", "", false, u"", {}},
                      InfoCase{"letter_inside", "2019O301\nx\n", false, u"", {}},
                      InfoCase{"html_error_page", "<html><body>404</body></html>", false, u"", {}},
                      InfoCase{"space_inside", " 2019030\nx\n", false, u"", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UpdateInfo, NotesBoxText)
{
    const auto info = parseUpdateInfo("20190301\n1.fix@2.add\n");
    ASSERT_TRUE(info);
    // The blank line follows each item, the last one included.
    EXPECT_EQ(updateNotesText(*info), u"1.fix\r\n\r\n2.add\r\n\r\n");
}

TEST(UpdateInfo, NewExecutableName)
{
#ifdef _WIN32
    EXPECT_EQ(newExecutableName(u"20190301"), u"墨川选号助理2019 build 20190301.exe");
    // Only the file name changes, so the new build lands in the running one's directory.
    EXPECT_EQ(updatedExecutablePath(fs::path(L"C:\\np\\numpick.exe"), u"20190301"),
              fs::path(L"C:\\np") / pathFromU16(u"墨川选号助理2019 build 20190301.exe"));
#else
    EXPECT_EQ(newExecutableName(u"20190301"), u"墨川选号助理2019 build 20190301");
    // Launchers and desktop entries call the program by its name.
    EXPECT_EQ(updatedExecutablePath("/opt/numpick/numpick", u"20190301"), fs::path("/opt/numpick/numpick"));
#endif
}

TEST(UpdateInfo, DigestFile)
{
    const std::string hex = "9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08";
    std::string lower = hex;
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    // Upper case is accepted but the result is lower case, so callers can compare it with plain
    // equality. The file name after the digits is ignored, as are line ends before them.
    EXPECT_EQ(parseSha256Digest(hex + "  NumPick.exe\n"), lower);
    EXPECT_EQ(parseSha256Digest("\r\n" + lower), lower);
    EXPECT_FALSE(parseSha256Digest(""));
    // Exactly 64 hex digits count: 63, 65, a g among them or markup in front are all refused.
    EXPECT_FALSE(parseSha256Digest(lower.substr(1)));
    EXPECT_FALSE(parseSha256Digest(lower + "0"));
    EXPECT_FALSE(parseSha256Digest("g" + lower.substr(1)));
    EXPECT_FALSE(parseSha256Digest("<html>" + lower));
}

// Members are initialised in declaration order, so dir has to stay ahead of the three paths built
// from it. The target is only named here, not created.
class ReplaceTest : public ::testing::Test {
protected:
    TempDir dir;
    fs::path running = dir / "numpick";
    fs::path temp = dir / "NumPick.exe.tmp";
    fs::path target = dir / "new build";
    void SetUp() override
    {
        writeBytes(running, "old");
        fs::permissions(running, fs::perms(0755));
        writeBytes(temp, "new");
    }
};

#ifndef _WIN32
TEST(ReplaceOnLinux, TheNewBuildTakesTheRunningNameAndItsMode)
{
    // Each mode gets its own directory, because a swap leaves both numpick and numpick.bak behind.
    for (unsigned mode : {0755u, 0750u, 0700u, 0711u}) {
        TempDir dir;
        const fs::path running = dir / "numpick";
        writeBytes(running, "old build");
        fs::permissions(running, fs::perms(mode));
        writeBytes(dir / "NumPick.exe.tmp", "new build");
        const fs::path target = updatedExecutablePath(running, u"20190301");
        auto r = replaceExecutable(dir / "NumPick.exe.tmp", running, target);
        // The outer test is for an error and the inner one for a path; both must hold before **r
        // may be read.
        ASSERT_TRUE(r && *r) << mode;
        EXPECT_EQ(**r, running);
        EXPECT_EQ(readBytes(running), "new build");
        EXPECT_EQ(numpick::test::fileMode(running), mode);
        EXPECT_EQ(readBytes(dir / "numpick.bak"), "old build");
        EXPECT_EQ(numpick::test::namesIn(dir.path()), (std::set<std::string>{"numpick", "numpick.bak"})) << mode;
    }
}

TEST(ReplaceOnLinux, AnExecutableStartedThroughALinkIsReplacedWhereItLives)
{
    // With the link and the program in separate directories, a backup or temporary file put beside
    // the link would show up in bin.
    TempDir bin, app;
    const fs::path real = app / "numpick";
    writeBytes(real, "old build");
    fs::permissions(real, fs::perms(0750));
    const fs::path link = bin / "numpick";
    fs::create_symlink(real, link);
    EXPECT_EQ(swappedExecutable(link), real);
    EXPECT_EQ(updateTempFile(link), app / "NumPick.exe.tmp");
    writeBytes(app / "NumPick.exe.tmp", "new build");
    auto r = replaceExecutable(app / "NumPick.exe.tmp", link, updatedExecutablePath(link, u"20190301"));
    ASSERT_TRUE(r && *r) << (r ? "" : toUtf8(r.error().message));
    EXPECT_EQ(**r, real);
    // symlink_status looks at the link itself, where status would follow it and report on the
    // program.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_EQ(readBytes(link), "new build");
    EXPECT_EQ(numpick::test::fileMode(real), 0750u);
    EXPECT_EQ(readBytes(app / "numpick.bak"), "old build");
    EXPECT_EQ(numpick::test::namesIn(bin.path()), std::set<std::string>{"numpick"});
    EXPECT_EQ(numpick::test::namesIn(app.path()), (std::set<std::string>{"numpick", "numpick.bak"}));
}
#endif

TEST_F(ReplaceTest, MovesRunningAsideAndTheDownloadIntoPlace)
{
    // A backup from an earlier update is overwritten and does not block the swap.
    writeBytes(dir / "numpick.bak", "older backup");
    auto r = replaceExecutable(temp, running, target);
    ASSERT_TRUE(r) << toUtf8(r.error().message);
    ASSERT_TRUE(*r);
    EXPECT_EQ(**r, target);
    EXPECT_EQ(readBytes(dir / "numpick.bak"), "old");
    EXPECT_EQ(readBytes(target), "new");
    EXPECT_FALSE(fs::exists(temp));
    // The target has a name of its own here, so nothing is left under the running name.
    EXPECT_FALSE(fs::exists(running));
#ifndef _WIN32
    // writeBytes creates the download without execute rights, so this bit can only come from the
    // swap.
    EXPECT_NE(fs::status(target).permissions() & fs::perms::owner_exec, fs::perms::none);
#endif
}

TEST_F(ReplaceTest, WithoutDownloadNothingHappens)
{
    // A missing download is not an error: the result is a success without a path.
    fs::remove(temp);
    auto r = replaceExecutable(temp, running, target);
    ASSERT_TRUE(r);
    EXPECT_FALSE(*r);
    EXPECT_EQ(readBytes(running), "old");
    EXPECT_FALSE(fs::exists(dir / "numpick.bak"));
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(ReplaceTest, FailedSwapPutsTheRunningExecutableBack)
{
    // A non-empty directory where the new executable should go.
    fs::create_directory(target);
    writeBytes(target / "keep", "x");
    auto r = replaceExecutable(temp, running, target);
    ASSERT_FALSE(r);
    EXPECT_FALSE(r.error().message.empty());
    // The old bytes under their own name, together with no numpick.bak, show that the swap was
    // undone completely; the download keeps its temporary name.
    EXPECT_EQ(readBytes(running), "old");
    EXPECT_FALSE(fs::exists(dir / "numpick.bak"));
    EXPECT_EQ(readBytes(temp), "new");
}
