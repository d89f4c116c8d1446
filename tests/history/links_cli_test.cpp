// numpick-cli writing through a symbolic link, into a pipe or a device, and
// refusing what it cannot write: the link stays, the file behind it changes.
#include "support/history_file.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace numpick;
using numpick::test::namesIn;
using numpick::test::readBytes;
using numpick::test::runCli;
using numpick::test::TempDir;
using numpick::test::writeBytes;
namespace fs = std::filesystem;

namespace {

// A program directory whose 开奖记录.Hst is a link into another folder (a
// synced one, say), as a player sets it up to share one history.
struct LinkedHistory {
    test::HistoryDir synced{test::smallHistory()};
    TempDir program;
    fs::path link = program / "开奖记录.Hst";
    fs::path real = synced.file();
    std::string original = synced.bytes();
    LinkedHistory() { fs::create_symlink(real, link); }

    test::RunResult run(std::vector<std::string> args) const
    {
        args.insert(args.begin(), {"--data-dir", program.path().string(), "history"});
        return runCli(args);
    }
};

bool isLink(const fs::path& path)
{
    return fs::is_symlink(fs::symlink_status(path));
}

const std::vector<std::string> kNextDraw = {"2019003", "2019-01-05", "01", "02", "03", "04", "05", "06", "38"};

std::vector<std::string> addArgs(const fs::path& file)
{
    std::vector<std::string> args = {"add", file.string()};
    args.insert(args.end(), kNextDraw.begin(), kNextDraw.end());
    return args;
}

} // namespace

TEST(HistoryLinks, AddThroughALinkChangesTheFileBehindItAndBacksItUpBesideTheLink)
{
    LinkedHistory h;
    const auto added = h.run(addArgs(h.link));
    ASSERT_EQ(added.exitCode, 0) << added.err;
    EXPECT_TRUE(isLink(h.link));
    EXPECT_EQ(fs::read_symlink(h.link), h.real);
    EXPECT_EQ(readBytes(h.real), readBytes(h.link));
    EXPECT_NE(readBytes(h.real), h.original);
    EXPECT_NE(h.run({"show", h.real.string()}).out.find("2019003"), std::string::npos);

    // The backup is the replaced content, a file of its own beside the link;
    // the synced folder holds the history alone.
    const fs::path backup = h.program / "开奖记录.Hst.bak";
    EXPECT_FALSE(isLink(backup));
    EXPECT_EQ(readBytes(backup), h.original);
    EXPECT_EQ(namesIn(h.synced.path()), std::set<std::string>{"开奖记录.Hst"});
    EXPECT_EQ(namesIn(h.program.path()), (std::set<std::string>{"开奖记录.Hst", "开奖记录.Hst.bak"}));

    // A CSV import streams into the same file through the same link.
    const fs::path csv = h.program / "h.csv";
    ASSERT_EQ(h.run({"export", h.link.string(), csv.string()}).exitCode, 0);
    writeBytes(csv, readBytes(csv) + "2019004,20190108,11,12,13,14,15,16,17,,\n");
    const auto merged = h.run({"import", "--merge", csv.string(), h.link.string()});
    ASSERT_EQ(merged.exitCode, 0) << merged.err;
    EXPECT_TRUE(isLink(h.link));
    EXPECT_NE(h.run({"show", h.real.string()}).out.find("2019004"), std::string::npos);
    EXPECT_EQ(readBytes(backup), h.original) << "the first backup stays";
    EXPECT_EQ(namesIn(h.synced.path()), std::set<std::string>{"开奖记录.Hst"});
}

TEST(HistoryLinks, ALoopOfLinksIsRefusedInChineseAndWritesNothing)
{
    TempDir dir;
    fs::create_symlink("b.Hst", dir / "a.Hst");
    fs::create_symlink("a.Hst", dir / "b.Hst");
    for (const char* name : {"a.Hst", "b.Hst"}) {
        const auto r = runCli({"history", "add", (dir / name).string(), "2019003", "2019-01-05", "01", "02", "03", "04",
                               "05", "06", "38"});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find(name), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("符号链接层数太多"), std::string::npos) << r.err;
        EXPECT_TRUE(isLink(dir / "a.Hst") && isLink(dir / "b.Hst"));
        EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"a.Hst", "b.Hst"}));
    }
    // Reading says the same.
    const auto shown = runCli({"history", "show", (dir / "a.Hst").string()});
    EXPECT_EQ(shown.exitCode, 1);
    EXPECT_NE(shown.err.find("符号链接层数太多"), std::string::npos) << shown.err;
}

TEST(HistoryLinks, ExportGoesThroughALinkIntoAPipeOrADeviceAndNeverOverADirectory)
{
    LinkedHistory h;
    const std::string csv = h.run({"export", h.link.string()}).out;
    ASSERT_NE(csv.find("2019002"), std::string::npos);

    // Through a link to a CSV elsewhere: that CSV is the new one.
    writeBytes(h.synced / "draws.csv", "old");
    fs::create_symlink(h.synced / "draws.csv", h.program / "draws.csv");
    ASSERT_EQ(h.run({"export", h.link.string(), (h.program / "draws.csv").string()}).exitCode, 0);
    EXPECT_TRUE(isLink(h.program / "draws.csv"));
    EXPECT_EQ(readBytes(h.synced / "draws.csv"), csv);

    // Into a FIFO, read by this test's thread. The test holds the FIFO open
    // for writing too, so the read ends when it lets go, whatever the
    // command did.
    const fs::path fifo = h.program / "out.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const int held = open(fifo.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    std::string got;
    std::thread reader([&] { got = readBytes(fifo); });
    const auto piped = h.run({"export", h.link.string(), fifo.string()});
    close(held);
    reader.join();
    EXPECT_EQ(piped.exitCode, 0) << piped.err;
    EXPECT_EQ(got, csv);
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));

    // /dev/null; root, who could replace the system's own, uses a node of
    // the same device in the test's directory.
    fs::path null = "/dev/null";
    if (geteuid() == 0) {
        null = h.program / "null";
        ASSERT_EQ(mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    }
    const auto discarded = h.run({"export", h.link.string(), null.string()});
    EXPECT_EQ(discarded.exitCode, 0) << discarded.err;
    EXPECT_TRUE(fs::is_character_file(fs::symlink_status(null)));

    fs::create_directory(h.program / "folder.csv");
    const auto refused = h.run({"export", h.link.string(), (h.program / "folder.csv").string()});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("folder.csv”：是目录"), std::string::npos) << refused.err;
    EXPECT_TRUE(fs::is_empty(h.program / "folder.csv"));
}
