/*
 * Checks the INI reader and writer, which work on GBK bytes. Parsing and serializing has to give
 * back lines the program does not understand, so that a write through iniWrite() changes only the
 * key it was given and the line ends.
 */
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/text.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

using namespace numpick;
using numpick::test::TempDir;

namespace {
std::string gbk(std::u16string_view s)
{
    return toGbk(s);
}
} // namespace

TEST(Ini, RoundTripKeepsUnknownSectionsKeysAndOrder)
{
    const std::string original = gbk(u"; 注释行\r\n[软件设置参数]\r\n置顶=真\r\n未知键=保留\r\n[别的程序]\r\nx = 1 \r\n"
                                     u"坏行没有等号\r\n[备忘录参数]\r\n字体名称=宋体\r\n");
    IniDocument doc = IniDocument::parse(original);
    EXPECT_EQ(doc.serialize(), original);
    // An existing key changes in place, a new key goes to the end of its section, and a new
    // section goes to the end of the file.
    doc.set(u"软件设置参数", u"置顶", u"假");
    doc.set(u"软件设置参数", u"风格", u"蓝色");
    doc.set(u"新节", u"键", u"值");
    const std::string expected =
        gbk(u"; 注释行\r\n[软件设置参数]\r\n置顶=假\r\n未知键=保留\r\n风格=蓝色\r\n[别的程序]\r\n"
            u"x = 1 \r\n坏行没有等号\r\n[备忘录参数]\r\n字体名称=宋体\r\n[新节]\r\n键=值\r\n");
    EXPECT_EQ(doc.serialize(), expected);
    // Reading ignores the case of the key and the blanks around name and value, although the line
    // itself is kept as written.
    EXPECT_EQ(IniDocument::parse(doc.serialize()).get(u"别的程序", u"X"), u"1");
}

TEST(Ini, MissingFileSectionOrKeyReadsEmpty)
{
    TempDir dir;
    EXPECT_EQ(iniRead(dir / "none.ini", u"软件设置参数", u"置顶"), u"");
    writeFileAtomic(dir / "a.ini", gbk(u"[软件设置参数]\r\n置顶=真\r\n")).ok();
    EXPECT_EQ(iniRead(dir / "a.ini", u"软件设置参数", u"置顶"), u"真");
    EXPECT_EQ(iniRead(dir / "a.ini", u"软件设置参数", u"风格"), u"");
    EXPECT_EQ(iniRead(dir / "a.ini", u"统计器", u"置顶"), u"");
}

TEST(Ini, OnlyExactlyTrueIsTrue)
{
    EXPECT_TRUE(iniIsTrue(u"真"));
    for (std::u16string_view v : {u"假", u"", u"真 真", u"1", u"true"})
        EXPECT_FALSE(iniIsTrue(v)) << toUtf8(v);
    EXPECT_EQ(iniBool(true), u"真");
    EXPECT_EQ(iniBool(false), u"假");
}

TEST(Ini, WriteCreatesFileAndKeepsLinesItDoesNotUnderstand)
{
    TempDir dir;
    const auto file = dir / "NumPick.ini";
    // Invalid GBK, a NUL byte and LF-only line ends in lines the program
    // never touches.
    const std::string broken = std::string("[x]\n\xff\xfe=\x81\n", 10) + std::string("a=\0b\n", 5) + gbk(u"[统计器]\n");
    numpick::test::writeBytes(file, broken);
    ASSERT_TRUE(iniWrite(file, u"统计器", u"统计时过滤括号内容", u"真").ok());
    const std::string after = numpick::test::readBytes(file);
    EXPECT_EQ(after, std::string("[x]\r\n\xff\xfe=\x81\r\n", 12) + std::string("a=\0b\r\n", 6) +
                         gbk(u"[统计器]\r\n统计时过滤括号内容=真\r\n"));
    EXPECT_EQ(iniRead(file, u"统计器", u"统计时过滤括号内容"), u"真");

    ASSERT_TRUE(iniWrite(dir / "new.ini", u"软件设置参数", u"置顶", u"真").ok());
    EXPECT_EQ(numpick::test::readBytes(dir / "new.ini"), gbk(u"[软件设置参数]\r\n置顶=真\r\n"));
}

TEST(Ini, FirstSectionAndKeyWinAndLongValuesAreCut)
{
    const std::string text =
        "[a]\r\nk=1\r\nk=2\r\n[a]\r\nk=3\r\nj=4\r\n[b]\r\nlong=" + std::string(20000, 'x') + "\r\n";
    IniDocument doc = IniDocument::parse(text);
    EXPECT_EQ(doc.get(u"a", u"k"), u"1");
    EXPECT_EQ(doc.get(u"A", u"K"), u"1");
    // Only the first [a] is searched, so j in the second one is not found.
    EXPECT_EQ(doc.get(u"a", u"j"), u"");
    EXPECT_EQ(doc.get(u"b", u"long").size(), kIniValueLimit);
}
