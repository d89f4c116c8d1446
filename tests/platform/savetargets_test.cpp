// Where a save lands when its path is not a plain file: a symbolic link is
// followed and the file behind it replaced, a pipe or device is written
// into, and what cannot be written sensibly is refused with a message.
#include "platform/files.h"
#include "platform/programdir.h"
#include "platform/text.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

using namespace numpick;
using numpick::test::namesIn;
using numpick::test::readBytes;
using numpick::test::TempDir;
using numpick::test::writeBytes;
namespace fs = std::filesystem;

namespace {

// The three ways a file is saved.
using Save = std::function<Result<void>(const fs::path&, const std::string&)>;

Result<void> saveWhole(const fs::path& path, const std::string& bytes)
{
    return writeFileAtomic(path, bytes);
}

// Splits the bytes over two writes, so 5 bytes go out as 2 and 3. A failed open is returned at
// once, and commit() decides the result otherwise.
Result<void> saveStreamed(const fs::path& path, const std::string& bytes)
{
    StreamedFile out(path);
    if (auto opened = out.open(); !opened)
        return opened;
    out.write(bytes.substr(0, bytes.size() / 2));
    out.write(bytes.substr(bytes.size() / 2));
    return out.commit();
}

// Most tests run once for each entry; the name goes into the trace so that a failure tells which
// way of saving it was.
const std::pair<const char*, Save> kSaves[] = {{"whole", saveWhole}, {"streamed", saveStreamed}};

bool isLink(const fs::path& path)
{
    // symlink_status looks at the link itself and not at what it leads to. With the error code a
    // missing path gives false instead of an exception.
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(path, ec));
}

// error() is read only for a failed result, so this can be streamed into any check.
std::string messageOf(const Result<void>& r)
{
    return r ? std::string("(succeeded)") : toUtf8(r.error().message);
}

// Everything a FIFO receives while it is held open, read on a thread. The
// reader holds it open for writing too, so neither side's open waits for
// the other and the read ends once take() lets go, whatever the save did.
class FifoReader {
public:
    explicit FifoReader(const fs::path& fifo) : held_(::open(fifo.c_str(), O_RDWR | O_CLOEXEC))
    {
        // Started in the body, when the other members exist. The path is captured by value because
        // the parameter is a reference that may not outlive the constructor.
        thread_ = std::thread([this, fifo] {
            const int fd = ::open(fifo.c_str(), O_RDONLY | O_CLOEXEC);
            char buffer[4096];
            for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0;)
                got_.append(buffer, size_t(n));
            if (fd >= 0)
                ::close(fd);
        });
    }
    // Call it exactly once: a thread still joinable when the object is destroyed ends the whole
    // program. The held end is closed before the join, because read() reports the end of a pipe
    // only when no writer is left, and joining first would wait forever.
    std::string take()
    {
        ::close(held_);
        thread_.join();
        return got_;
    }

private:
    int held_;
    // Filled by the thread and read after the join, so it needs no lock.
    std::string got_;
    std::thread thread_;
};

// /dev/null (minor 3) or /dev/full (minor 7): for root a node of the same
// device in dir, for anyone else the system's own, which they cannot replace.
fs::path deviceNode(const TempDir& dir, const char* name, unsigned minor)
{
    // mknod for a device needs root, so an ordinary user gets the path under /dev.
    if (geteuid() != 0)
        return fs::path("/dev") / name;
    const fs::path node = dir / name;
    if (::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, minor)) != 0)
        ADD_FAILURE() << "mknod " << node << ": " << std::strerror(errno);
    return node;
}

} // namespace

TEST(SaveTargets, ALinkStaysAndTheFileBehindItIsReplaced)
{
    for (const auto& [how, save] : kSaves) {
        SCOPED_TRACE(how);
        TempDir program, synced;
        const fs::path real = synced / "开奖记录.Hst";
        writeBytes(real, "old");
        // A mode unlike that of a private temporary, so that losing it in the replacement would
        // show.
        ASSERT_EQ(chmod(real.c_str(), 0640), 0);
        // An absolute link, a relative one, and a link to a link.
        const fs::path absolute = program / "开奖记录.Hst";
        const fs::path relative = program / "relative.txt";
        const fs::path chained = program / "chained.txt";
        fs::create_symlink(real, absolute);
        // A relative link is resolved from the directory that holds it, not from the working
        // directory.
        fs::create_symlink(fs::relative(real, program.path()), relative);
        fs::create_symlink("relative.txt", chained);

        for (const fs::path& link : {absolute, relative, chained}) {
            // Taken before the save, to show afterwards that the link still has the same text and
            // was not made anew with another target.
            const fs::path pointsTo = fs::read_symlink(link);
            const std::string content = "new through " + link.filename().string();
            const auto saved = save(link, content);
            ASSERT_TRUE(saved.ok()) << messageOf(saved);
            EXPECT_TRUE(isLink(link)) << link;
            EXPECT_EQ(fs::read_symlink(link), pointsTo);
            EXPECT_EQ(readBytes(real), content);
            EXPECT_EQ(test::fileMode(real), 0640u);
        }
        // No temporary may stay in either directory: not beside the real file and not beside the
        // links.
        EXPECT_EQ(namesIn(synced.path()), std::set<std::string>{"开奖记录.Hst"});
        EXPECT_EQ(namesIn(program.path()), (std::set<std::string>{"开奖记录.Hst", "relative.txt", "chained.txt"}));

        // A link to a file not there yet makes that file.
        const fs::path dangling = program / "later.txt";
        fs::create_symlink(synced / "later.txt", dangling);
        ASSERT_TRUE(save(dangling, "first").ok());
        EXPECT_TRUE(isLink(dangling));
        EXPECT_EQ(readBytes(synced / "later.txt"), "first");
    }
}

TEST(SaveTargets, APipeOrADeviceIsWrittenIntoAndStaysWhatItIs)
{
    for (const auto& [how, save] : kSaves) {
        SCOPED_TRACE(how);
        TempDir dir;
        const fs::path fifo = dir / "out.csv";
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        const fs::path link = dir / "link.csv";
        fs::create_symlink(fifo, link);
        for (const fs::path& target : {fifo, link}) {
            // A new reader for each target, since take() ends the old one. It has to run before
            // the save does, which otherwise would have nobody to empty the pipe.
            FifoReader reader(fifo);
            // More than the 65536 bytes a Linux pipe holds by default, so the save cannot finish
            // in one go and depends on the reader draining it.
            const std::string content(100000, 'x');
            const auto saved = save(target, content);
            EXPECT_TRUE(saved.ok()) << messageOf(saved);
            EXPECT_EQ(reader.take(), content);
            EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
        }
        EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"out.csv", "link.csv"}));

        // A save that replaced the system's own /dev/null would break the
        // machine, so root, who could, writes to nodes of its own.
        const fs::path null = deviceNode(dir, "null", 3);
        const auto discarded = save(null, "nothing");
        EXPECT_TRUE(discarded.ok()) << messageOf(discarded);
        EXPECT_TRUE(fs::is_character_file(fs::symlink_status(null)));
        const fs::path full = deviceNode(dir, "full", 7);
        // Every write to /dev/full fails with ENOSPC, which gives a full disk without filling one.
        const auto noRoom = save(full, "no room");
        EXPECT_FALSE(noRoom.ok());
        EXPECT_NE(messageOf(noRoom).find("磁盘已满"), std::string::npos) << messageOf(noRoom);
        EXPECT_TRUE(fs::is_character_file(fs::symlink_status(full)));
    }
}

TEST(SaveTargets, APipeWhoseReaderGoesIsAFailedSaveNotTheEndOfTheProgram)
{
    for (const auto& [how, save] : kSaves) {
        SCOPED_TRACE(how);
        TempDir dir;
        const fs::path fifo = dir / "out.txt";
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        // Reads a little and goes, as `head -c 10` would.
        std::thread reader([&] {
            // Opening a pipe for reading waits for a writer, so the thread starts its short read
            // only when the save has opened the other end.
            const int fd = ::open(fifo.c_str(), O_RDONLY | O_CLOEXEC);
            char buffer[10];
            if (fd >= 0) {
                (void)::read(fd, buffer, sizeof buffer);
                ::close(fd);
            }
        });
        // Far more than the pipe can hold, so the save is still writing when the reader leaves
        // after 10 bytes. Writing to a pipe without readers raises SIGPIPE, which by default ends
        // the process; the save has to come back with an error instead.
        const auto saved = save(fifo, std::string(1 << 20, 'x'));
        reader.join();
        EXPECT_FALSE(saved.ok());
        EXPECT_NE(messageOf(saved).find("管道已关闭"), std::string::npos) << messageOf(saved);
        EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
    }
}

TEST(SaveTargets, ASocketIsConnectedToAndWrittenInto)
{
    TempDir dir;
    const fs::path path = dir / "s";
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path is a short fixed array. Strictly smaller leaves room for the closing zero, which
    // the zeroed address already supplies.
    ASSERT_LT(path.native().size(), sizeof address.sun_path);
    std::copy(path.native().begin(), path.native().end(), address.sun_path);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Listening starts before the save, so its connection is queued even if the server thread has
    // not reached accept() yet.
    ASSERT_EQ(::listen(listener, 1), 0);
    std::string got;
    std::thread server([&] {
        // Bounded, so a save that never connects fails the test instead of
        // holding it.
        pollfd waiting{listener, POLLIN, 0};
        if (::poll(&waiting, 1, 10000) != 1)
            return;
        const int fd = ::accept(listener, nullptr, nullptr);
        char buffer[4096];
        for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0;)
            got.append(buffer, size_t(n));
        if (fd >= 0)
            ::close(fd);
    });
    const auto saved = writeFileAtomic(path, "over the socket");
    // The thread ends when the save closes its side and read() returns 0. After the join, got can
    // be read here.
    server.join();
    ::close(listener);
    EXPECT_TRUE(saved.ok()) << messageOf(saved);
    EXPECT_EQ(got, "over the socket");
    EXPECT_TRUE(fs::is_socket(fs::symlink_status(path)));
}

TEST(SaveTargets, WhatCannotBeWrittenIsRefusedWithTheReasonAndNothingChanges)
{
    for (const auto& [how, save] : kSaves) {
        SCOPED_TRACE(how);
        TempDir dir;
        fs::create_directory(dir / "folder");
        fs::create_symlink(dir / "folder", dir / "to-folder");
        // Two links that point at each other, and below one that points at itself: following them
        // never arrives at a file.
        fs::create_symlink("loop-b", dir / "loop-a");
        fs::create_symlink("loop-a", dir / "loop-b");
        fs::create_symlink("self", dir / "self");
        // Taken after the setup, so any file a refused save leaves behind shows up as a
        // difference.
        const std::set<std::string> before = namesIn(dir.path());
        struct Case {
            const char* name;
            const char* reason;
        };
        for (const Case& c : {Case{"folder", "是目录"}, Case{"to-folder", "是目录"}, Case{"loop-a", "符号链接层数太多"},
                              Case{"self", "符号链接层数太多"}}) {
            const auto saved = save(dir / c.name, "lost");
            ASSERT_FALSE(saved.ok()) << c.name;
            // The message has to carry the name the caller used, so for to-folder the link's name
            // and not just the folder's.
            EXPECT_NE(messageOf(saved).find(c.name), std::string::npos) << messageOf(saved);
            EXPECT_NE(messageOf(saved).find(c.reason), std::string::npos) << messageOf(saved);
        }
        EXPECT_EQ(namesIn(dir.path()), before);
        EXPECT_TRUE(fs::is_empty(dir / "folder"));
        EXPECT_TRUE(isLink(dir / "loop-a") && isLink(dir / "self"));
    }
}

TEST(SaveTargets, ASaveThroughALinkIntoAnUnwritableDirectoryFailsAndNamesWhereItLeads)
{
    TempDir program, locked;
    writeBytes(locked / "real.txt", "old");
    fs::create_symlink(locked / "real.txt", program / "备忘录.txt");
    // The directory of the link is open to everyone, so a failure can only come from the one the
    // link leads to.
    ASSERT_EQ(chmod(program.path().c_str(), 0777), 0);
    ASSERT_EQ(chmod(locked.path().c_str(), 0555), 0);
    // As root every directory is writable: the save runs as an ordinary
    // user, with root kept to come back to.
    const bool root = geteuid() == 0;
    if (root) {
        // Only the real and effective ids change. The saved id stays 0, and that is what permits
        // the way back to root below.
        ASSERT_EQ(setresuid(65534, 65534, 0), 0);
    }
    const auto saved = writeFileAtomic(program / "备忘录.txt", "new");
    if (root) {
        // Back to root before the checks, so that they and the cleanup run with the rights the
        // test started with.
        ASSERT_EQ(setresuid(0, 0, 0), 0);
    }
    EXPECT_FALSE(saved.ok());
    // Together the two searches cover the message: the name that was asked for, then the file it
    // leads to and the reason.
    EXPECT_NE(messageOf(saved).find("备忘录.txt”（链接到“"), std::string::npos) << messageOf(saved);
    EXPECT_NE(messageOf(saved).find("real.txt”）：权限不足"), std::string::npos) << messageOf(saved);
    EXPECT_EQ(readBytes(locked / "real.txt"), "old");
    EXPECT_TRUE(isLink(program / "备忘录.txt"));
    EXPECT_EQ(namesIn(program.path()), std::set<std::string>{"备忘录.txt"});
}

TEST(SaveTargets, TheReplacedFileKeepsItsOwner)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can give a file away";
    TempDir dir;
    const fs::path file = dir / "NumPick.ini";
    writeBytes(file, "old");
    ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0);
    ASSERT_EQ(chmod(file.c_str(), 0600), 0);
    fs::create_symlink(file, dir / "link.ini");
    for (const auto& [how, save] : kSaves) {
        SCOPED_TRACE(how);
        // The second round goes through the link, and the owner checked afterwards is still that
        // of the real file.
        for (const fs::path& target : {file, dir / "link.ini"}) {
            ASSERT_TRUE(save(target, "new").ok());
            struct stat st { };
            ASSERT_EQ(stat(file.c_str(), &st), 0);
            EXPECT_EQ(st.st_uid, 65534u);
            EXPECT_EQ(st.st_gid, 65534u);
            // The mask drops the file type bits and keeps the permission bits with setuid, setgid
            // and sticky.
            EXPECT_EQ(st.st_mode & 07777, 0600u);
        }
    }
}

TEST(SaveTargets, ABackupOfALinkIsACopyOfTheFileBehindIt)
{
    TempDir program, synced;
    writeBytes(synced / "real.Hst", "draws");
    fs::create_symlink(synced / "real.Hst", program / "开奖记录.Hst");
    const fs::path backup = program / "开奖记录.Hst.bak";
    ASSERT_TRUE(linkOrCopyFile(program / "开奖记录.Hst", backup).ok());
    // Had the link itself been copied, the backup would lead to the live file and change with the
    // next save.
    EXPECT_FALSE(isLink(backup));
    EXPECT_EQ(readBytes(backup), "draws");
    // The save puts a new file in the place of real.Hst. Writing into the old one would also
    // change a backup that shares its inode.
    ASSERT_TRUE(writeFileAtomic(program / "开奖记录.Hst", "newer draws").ok());
    EXPECT_EQ(readBytes(backup), "draws") << "a save through the link leaves the backup";
    EXPECT_EQ(readBytes(synced / "real.Hst"), "newer draws");
    EXPECT_TRUE(isLink(program / "开奖记录.Hst"));
}

TEST(SaveTargets, TheSweepNeitherFollowsLinksNorWaitsOnPipes)
{
    TempDir program, synced;
    // Named like leftovers of the memo, but a link, a pipe and a directory:
    // none of them is what a killed save leaves.
    writeBytes(synced / "precious.txt", "keep");
    fs::create_symlink(synced / "precious.txt", program / "备忘录.txt.tmp1-1");
    // Opening a pipe that nobody else holds waits for the other end, so a sweep that simply opened
    // it would hang here.
    ASSERT_EQ(mkfifo((program / "备忘录.txt.tmp2-2").c_str(), 0600), 0);
    fs::create_directory(program / "备忘录.txt.tmp3-3");
    // A history that lives elsewhere: its killed saves are beside it.
    writeBytes(synced / "draws.Hst", "draws");
    // The sweep has to look beside the file the history link leads to, where draws.Hst.tmp4-4
    // lies. The same directory also holds a leftover of an unrelated file, which has to stay.
    fs::create_symlink(synced / "draws.Hst", program / "开奖记录.Hst");
    writeBytes(synced / "draws.Hst.tmp4-4", "killed");
    writeBytes(synced / "other.Hst.tmp5-5", "not ours");

    ProgramDir(program.path()).removeSaveLeftovers();
    EXPECT_EQ(namesIn(program.path()),
              (std::set<std::string>{"备忘录.txt.tmp1-1", "备忘录.txt.tmp2-2", "备忘录.txt.tmp3-3", "开奖记录.Hst"}));
    EXPECT_EQ(readBytes(synced / "precious.txt"), "keep");
    EXPECT_EQ(namesIn(synced.path()), (std::set<std::string>{"precious.txt", "draws.Hst", "other.Hst.tmp5-5"}));
}
