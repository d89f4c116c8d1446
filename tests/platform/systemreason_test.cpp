/*
 * Checks how system errors become the Chinese reasons shown to players, whether they arrive as an
 * error number, a std::error_code or an English sentence. One table drives the four lookups, so
 * they must agree on each row. A second test covers the fallback, where a reason without a
 * translation comes through in the system's own words.
 */
#include "platform/systemreason.h"
#include "platform/text.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace numpick;

TEST(SystemReason, TheReasonsPlayersMeetAreChinese)
{
    struct Case {
        int errorNumber;
        std::u16string_view english; // as strerror and the toolkit say it
        std::u16string_view chinese;
    };
    const Case cases[] = {
        {EACCES, u"Permission denied", u"权限不足"},
        {ENOSPC, u"No space left on device", u"磁盘已满"},
        {ENOENT, u"No such file or directory", u"找不到文件或目录"},
        {EROFS, u"Read-only file system", u"只读文件系统"},
        {EFBIG, u"File too large", u"文件太大"},
        {EEXIST, u"File exists", u"文件已存在"},
        {EISDIR, u"Is a directory", u"是目录"},
        {EBUSY, u"Device or resource busy", u"设备忙"},
        {EDQUOT, u"Disk quota exceeded", u"空间配额已满"},
        {ENOTDIR, u"Not a directory", u"不是目录"},
        {EIO, u"Input/output error", u"读写设备出错"},
        {EPIPE, u"Broken pipe", u"管道已关闭"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(systemReason(c.errorNumber), c.chinese) << toUtf8(c.english);
        EXPECT_EQ(systemReason(std::error_code(c.errorNumber, std::generic_category())), c.chinese);
        EXPECT_EQ(systemReason(std::error_code(c.errorNumber, std::system_category())), c.chinese);
        EXPECT_EQ(systemReasonFromText(c.english), c.chinese) << toUtf8(c.english);
    }
}

TEST(SystemReason, TheRareRestKeepsTheSystemsText)
{
    // EDOM stands for the untranslated numbers. The expected text is asked of the C++ library at
    // run time, so the check does not depend on one platform's wording.
    EXPECT_EQ(systemReason(EDOM), fromUtf8(std::generic_category().message(EDOM)));
    EXPECT_FALSE(systemReason(EDOM).empty());
    EXPECT_EQ(systemReasonFromText(u"Unknown error"), u"Unknown error");
    EXPECT_EQ(systemReasonFromText(u"permission denied"), u"permission denied") << "only the exact wording";
}
