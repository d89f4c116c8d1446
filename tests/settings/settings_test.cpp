/*
 * Follows settings between the GBK ini file, the boxes on the settings page and the state the
 * program runs with. Loading yields the boxes plus an applied state, which is absent when there
 * was no file and the defaults were written instead. Saving and restoring are compared byte for
 * byte, because users' other keys and sections must survive. Changes made while running go through
 * applySettingsChange, which writes first, then edits the running state, then returns the keys
 * that others should follow.
 */
#include "platform/files.h"
#include "platform/text.h"
#include "settings/settings.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

using namespace numpick;
using numpick::test::readBytes;
using numpick::test::TempDir;
using numpick::test::writeBytes;

namespace {
// The ini files are GBK on disk while the literals here are UTF-16, so both the input and the
// expected bytes pass through this.
std::string gbk(std::u16string_view s)
{
    return toGbk(s);
}

// styleBox and look are separate because the ticked box and the applied look can differ: Standard
// ticks its box, yet applies no look of its own.
struct LoadCase {
    const char* name;
    std::u16string_view ini;
    bool onTop;
    std::optional<ThemeStyle> styleBox;
    std::optional<ThemeStyle> look;
    PanelLayout layout;
    bool onlyNumbers, detailed, brackets;
    int columns;
};
} // namespace

TEST(LoadSettings, IniContentsGiveTickedBoxesAndAppliedState)
{
    const std::optional<ThemeStyle> none;
    // An absent key and an unknown value are different cases: with no 风格 key the Standard box is
    // ticked, while 红色 leaves the style as it was. For the yes/no keys 真 is the word for true; the
    // last row shows that 1 does not count.
    const LoadCase cases[] = {
        {"empty file", u"", false, ThemeStyle::Standard, none, PanelLayout::Number, false, false, false, 8},
        {"standard", u"[软件设置参数]\r\n置顶=真\r\n风格=标准\r\n", true, ThemeStyle::Standard, none,
         PanelLayout::Number, false, false, false, 8},
        {"blue", u"[软件设置参数]\r\n风格=蓝色\r\n", false, ThemeStyle::Blue, ThemeStyle::Blue, PanelLayout::Number,
         false, false, false, 8},
        {"green", u"[软件设置参数]\r\n风格=绿色\r\n", false, ThemeStyle::Green, ThemeStyle::Green, PanelLayout::Number,
         false, false, false, 8},
        {"silver", u"[软件设置参数]\r\n风格=银色\r\n", false, ThemeStyle::Silver, ThemeStyle::Silver,
         PanelLayout::Number, false, false, false, 8},
        {"unknown style", u"[软件设置参数]\r\n风格=红色\r\n", false, none, none, PanelLayout::Number, false, false,
         false, 8},
        {"zodiac layout", u"[软件设置参数]\r\n排列=生肖\r\n", false, ThemeStyle::Standard, none, PanelLayout::Zodiac,
         false, false, false, 8},
        {"number layout", u"[软件设置参数]\r\n排列=号码\r\n", false, ThemeStyle::Standard, none, PanelLayout::Number,
         false, false, false, 8},
        {"plain boxes",
         u"[软件设置参数]\r\n显示=真\r\n[开奖记录参数]\r\n开奖记录显示详细项目=真\r\n[统计器]\r\n统计时过滤括号内容="
         u"真\r\n",
         false, ThemeStyle::Standard, none, PanelLayout::Number, true, true, true, 19},
        {"false words", u"[软件设置参数]\r\n置顶=假\r\n显示=假\r\n[开奖记录参数]\r\n开奖记录显示详细项目=1\r\n", false,
         ThemeStyle::Standard, none, PanelLayout::Number, false, false, false, 8},
    };
    for (const LoadCase& c : cases) {
        SettingsState start;
        // With nothing ticked at the start, a Standard box in the result must have been set by the
        // load, and the unknown style can be seen to leave the box empty.
        start.style.reset(); // the design state has no style box ticked
        const LoadedSettings r = applySettings(IniDocument::parse(gbk(c.ini)), start);
        // This must be an ASSERT: the lines below dereference applied, which is empty when no
        // settings were applied.
        ASSERT_TRUE(r.applied) << c.name;
        EXPECT_EQ(r.boxes.alwaysOnTop, c.onTop) << c.name;
        EXPECT_EQ(r.applied->alwaysOnTop, c.onTop) << c.name;
        EXPECT_EQ(r.boxes.style, c.styleBox) << c.name;
        EXPECT_EQ(r.applied->look, c.look) << c.name;
        EXPECT_EQ(r.boxes.layout, c.layout) << c.name;
        EXPECT_EQ(r.applied->layout, c.layout) << c.name;
        EXPECT_EQ(r.boxes.onlyNumbers, c.onlyNumbers) << c.name;
        EXPECT_EQ(r.boxes.detailedHistory, c.detailed) << c.name;
        EXPECT_EQ(r.boxes.bracketFilter, c.brackets) << c.name;
        // The history has 19 columns with detailed items on and 8 without, so this follows from
        // the detailed flag and is not a key of its own.
        EXPECT_EQ(r.applied->historyColumns, c.columns) << c.name;
    }
}

// This is the counterpart of the "unknown style" row, with a box already ticked. Green stays
// ticked although the applied state gets no look from the unreadable value.
TEST(LoadSettings, UnknownStyleKeepsTheBoxesAsTheyWere)
{
    SettingsState start;
    start.style = ThemeStyle::Green;
    const LoadedSettings r = applySettings(IniDocument::parse(gbk(u"[软件设置参数]\r\n风格=红色\r\n")), start);
    EXPECT_EQ(r.boxes.style, ThemeStyle::Green);
    EXPECT_FALSE(r.applied->look);
}

TEST(LoadSettings, LiveAddressesSiteAndYear)
{
    const LoadedSettings r =
        applySettings(IniDocument::parse(gbk(
                          u"[开奖网址]\r\n网址1=http://a/\r\n网址3=http://c/\r\n[服务器]\r\n网站=https://x.example\r\n"
                          u"[软件设置参数]\r\n生肖年份=2024\r\n")),
                      SettingsState{});
    EXPECT_EQ(r.boxes.liveUrls[0], u"http://a/");
    // The second address is missing from the file. Its slot stays empty and the third keeps its
    // own place, so the key's number decides the position and not the order of the lines.
    EXPECT_EQ(r.boxes.liveUrls[1], u"");
    EXPECT_EQ(r.boxes.liveUrls[2], u"http://c/");
    EXPECT_EQ(r.boxes.siteUrl, u"https://x.example");
    EXPECT_EQ(r.boxes.catalogueYear, 2024);
    // Empty and non-numeric values fall back to 2019, and so do numbers outside the accepted
    // range, such as 1066 and 99999.
    for (std::u16string_view bad : {u"", u"abc", u"99999", u"1066"})
        EXPECT_EQ(applySettings(IniDocument::parse(gbk(u"[软件设置参数]\r\n生肖年份=" + std::u16string(bad) + u"\r\n")),
                                SettingsState{})
                      .boxes.catalogueYear,
                  2019);
}

TEST(LoadSettings, NewYearIsTheLunarOneUnlessTheFileSaysCalendar)
{
    const auto newYear = [](std::u16string_view text) {
        return applySettings(IniDocument::parse(gbk(std::u16string(text))), SettingsState{}).boxes.newYear;
    };
    EXPECT_EQ(newYear(u"[软件设置参数]\r\n生肖换年=元旦\r\n"), NewYear::Calendar);
    EXPECT_EQ(newYear(u"[软件设置参数]\r\n生肖换年=春节\r\n"), NewYear::Spring);
    // A word other than 元旦, here 公历, is read as the lunar new year and not as an error.
    EXPECT_EQ(newYear(u"[软件设置参数]\r\n生肖换年=公历\r\n"), NewYear::Spring);
    EXPECT_EQ(newYear(u"[软件设置参数]\r\n置顶=真\r\n"), NewYear::Spring);
    EXPECT_EQ(newYear(u""), NewYear::Spring);
}

TEST(SaveSettings, NewYearIsWrittenOnceItMatters)
{
    TempDir dir;
    const auto file = dir / "NumPick.ini";
    SettingsState boxes;
    ASSERT_TRUE(saveSettings(file, boxes).ok());
    // Spring is the default, so the first save leaves the key out. Once Calendar has put it in the
    // file, going back to Spring has to overwrite it: leaving it out then would keep 元旦 there and
    // the next load would read Calendar again.
    EXPECT_EQ(readBytes(file).find(gbk(u"生肖换年")), std::string::npos);
    boxes.newYear = NewYear::Calendar;
    ASSERT_TRUE(saveSettings(file, boxes).ok());
    EXPECT_NE(readBytes(file).find(gbk(u"[软件设置参数]\r\n")), std::string::npos);
    EXPECT_EQ(iniRead(file, u"软件设置参数", u"生肖换年"), u"元旦");
    // Back to the default, the key stays and says so.
    boxes.newYear = NewYear::Spring;
    ASSERT_TRUE(saveSettings(file, boxes).ok());
    EXPECT_EQ(iniRead(file, u"软件设置参数", u"生肖换年"), u"春节");
    EXPECT_EQ(loadSettings(file, SettingsState{}).boxes.newYear, NewYear::Spring);
}

TEST(LoadSettings, MissingFileWritesTheDefaultsAndAppliesNothing)
{
    TempDir dir;
    const auto file = dir / "NumPick.ini";
    const LoadedSettings r = loadSettings(file, SettingsState{});
    // The empty applied state tells the caller that no file was read, while written carries the
    // result of creating one.
    EXPECT_FALSE(r.applied);
    EXPECT_TRUE(r.written.ok());
    EXPECT_EQ(readBytes(file),
              gbk(u"[软件设置参数]\r\n置顶=真\r\n风格=标准\r\n排列=号码\r\n显示=假\r\n[开奖记录参数]\r\n"
                  u"开奖记录显示详细项目=假\r\n[统计器]\r\n统计时过滤括号内容=真\r\n"));
    // A default-constructed SettingsState is not the same as the defaults: it starts with
    // alwaysOnTop and bracketFilter off, and the missing file turns both on.
    EXPECT_TRUE(r.boxes.alwaysOnTop);
    EXPECT_EQ(r.boxes.style, ThemeStyle::Standard);
    EXPECT_TRUE(r.boxes.bracketFilter);
    EXPECT_FALSE(r.boxes.onlyNumbers);
}

TEST(RestoreDefaults, WritesTheSixKeysAndLeavesOtherSectionsByteIdentical)
{
    TempDir dir;
    const auto file = dir / "NumPick.ini";
    const std::string memo = gbk(u"[备忘录参数]\r\n字体名称=宋体\r\n自动备份=真\r\n");
    const std::string live = gbk(u"[开奖网址]\r\n网址1=http://live.example/a\r\n");
    // The file starts with two of the six keys, one unrelated key in the same section and two
    // foreign sections, so replacing, adding and leaving alone are all tested in one pass.
    writeBytes(file, gbk(u"[软件设置参数]\r\n置顶=假\r\n风格=银色\r\n生肖年份=2024\r\n") + memo + live);
    SettingsState boxes;
    boxes.style = ThemeStyle::Silver;
    boxes.onlyNumbers = true;
    boxes.detailedHistory = true;
    ASSERT_TRUE(restoreDefaults(file, boxes).ok());
    // Existing keys are changed where they stand, missing keys go to the end of their section, and
    // missing sections go to the end of the file. 生肖年份 is not one of the six keys and keeps its
    // value.
    EXPECT_EQ(readBytes(file),
              gbk(u"[软件设置参数]\r\n置顶=真\r\n风格=标准\r\n生肖年份=2024\r\n排列=号码\r\n显示=假\r\n") + memo +
                  live + gbk(u"[开奖记录参数]\r\n开奖记录显示详细项目=假\r\n[统计器]\r\n统计时过滤括号内容=真\r\n"));
    EXPECT_TRUE(boxes.alwaysOnTop);
    EXPECT_EQ(boxes.style, ThemeStyle::Standard);
    EXPECT_EQ(boxes.layout, PanelLayout::Number);
    EXPECT_FALSE(boxes.onlyNumbers);
    EXPECT_FALSE(boxes.detailedHistory);
    EXPECT_TRUE(boxes.bracketFilter);
}

TEST(SaveSettings, AfterRestoreDefaultsWritesTheDefaultsAgain)
{
    TempDir dir;
    const auto file = dir / "NumPick.ini";
    SettingsState boxes;
    ASSERT_TRUE(restoreDefaults(file, boxes).ok());
    const std::string afterRestore = readBytes(file);
    ASSERT_TRUE(saveSettings(file, boxes).ok());
    // Saving directly after a restore must not alter a byte. Keys that are left out while at their
    // default, such as the year and the new-year rule, must therefore not be added by the save.
    EXPECT_EQ(readBytes(file), afterRestore);
}

TEST(SaveSettings, WritesTheTickedStatesAndNoStyleWhenNoneIsTicked)
{
    TempDir dir;
    const auto file = dir / "NumPick.ini";
    writeBytes(file, gbk(u"[软件设置参数]\r\n风格=绿色\r\n未知=保留\r\n"));
    SettingsState boxes;
    // With no style ticked there is nothing to write for 风格, so the file's 绿色 must remain. The
    // reload at the end shows this as a Green box.
    boxes.style.reset();
    boxes.layout = PanelLayout::Zodiac;
    boxes.onlyNumbers = true;
    boxes.catalogueYear = 2024;
    ASSERT_TRUE(saveSettings(file, boxes).ok());
    EXPECT_EQ(readBytes(file),
              gbk(u"[软件设置参数]\r\n风格=绿色\r\n未知=保留\r\n置顶=假\r\n排列=生肖\r\n显示=真\r\n生肖年份=2024\r\n"
                  u"[开奖记录参数]\r\n开奖记录显示详细项目=假\r\n[统计器]\r\n统计时过滤括号内容=假\r\n"));
    // Every key of the table round-trips.
    const LoadedSettings back = loadSettings(file, SettingsState{});
    EXPECT_EQ(back.boxes.layout, PanelLayout::Zodiac);
    EXPECT_TRUE(back.boxes.onlyNumbers);
    EXPECT_EQ(back.boxes.catalogueYear, 2024);
    EXPECT_EQ(back.boxes.style, ThemeStyle::Green);
}

TEST(SaveSettings, FailureIsReported)
{
    TempDir dir;
    // A regular file stands where the path needs a directory, so the write fails whatever the
    // user's permissions are.
    writeBytes(dir / "file", "x");
    SettingsState boxes;
    EXPECT_FALSE(saveSettings(dir / "file" / "NumPick.ini", boxes).ok());
}

TEST(SettingsChange, WritesThenEditsThenNamesEachKeyOnce)
{
    TempDir dir;
    const auto file = dir / "NumPick.ini";
    SettingsState running;
    const auto keys = applySettingsChange(file, running,
                                          {.written = {writeBool(setting<SettingId::AlwaysOnTop>, true),
                                                       writeChoice(setting<SettingId::NewYear>, u"元旦")},
                                           .edited = {SettingId::NewYear, SettingId::Layout},
                                           .edit = [](SettingsState& s) {
                                               s.newYear = NewYear::Calendar;
                                               s.layout = PanelLayout::Zodiac;
                                           }});
    ASSERT_TRUE(keys.ok());
    // Written keys come first, then the edited ones. NewYear is in both lists but is named once,
    // at its first place, so two written and two edited keys give three.
    EXPECT_EQ(*keys, (std::vector<SettingId>{SettingId::AlwaysOnTop, SettingId::NewYear, SettingId::Layout}));
    EXPECT_EQ(running.newYear, NewYear::Calendar);
    EXPECT_EQ(running.layout, PanelLayout::Zodiac);
    EXPECT_EQ(iniRead(file, u"软件设置参数", u"置顶"), u"真");
    EXPECT_EQ(iniRead(file, u"软件设置参数", u"生肖换年"), u"元旦");
}

TEST(SettingsChange, ForThisRunOrForTheNextStart)
{
    TempDir dir;
    const auto file = dir / "NumPick.ini";
    SettingsState running;
    // The settings page's boxes: nothing is written.
    const auto boxes = applySettingsChange(
        file, running, {.edited = {SettingId::OnlyNumbers}, .edit = [](SettingsState& s) { s.onlyNumbers = true; }});
    ASSERT_TRUE(boxes.ok());
    EXPECT_EQ(*boxes, std::vector<SettingId>{SettingId::OnlyNumbers});
    EXPECT_TRUE(running.onlyNumbers);
    // With no written list the change lasts for this run, and the call must not even create the
    // file.
    EXPECT_FALSE(fileExists(file));
    // 恢复默认设置: written and ticked, and nobody follows before the next start.
    const auto restored = applySettingsChange(
        file, running, {.written = restoredDefaults(), .edit = tickDefaults, .followedAtNextStart = true});
    ASSERT_TRUE(restored.ok());
    // followedAtNextStart empties the list of keys to follow, although the file and the running
    // boxes have both changed. Callers that react to the returned keys therefore do nothing until
    // the next start.
    EXPECT_TRUE(restored->empty());
    EXPECT_FALSE(running.onlyNumbers);
    EXPECT_TRUE(running.alwaysOnTop);
    EXPECT_EQ(iniRead(file, u"软件设置参数", u"风格"), u"标准");
}

// The order inside applySettingsChange matters here: the write comes before the edit, so a failed
// write leaves the running state as it was. If the edit ran first, the program would show a
// setting the file does not hold.
TEST(SettingsChange, AFailedWriteChangesNothing)
{
    TempDir dir;
    writeBytes(dir / "file", "x");
    SettingsState running;
    bool edited = false;
    const auto keys = applySettingsChange(
        dir / "file" / "NumPick.ini", running,
        {.written = {writeBool(setting<SettingId::AlwaysOnTop>, true)}, .edit = [&edited](SettingsState& s) {
             // The flag records that the callback ran at all; checking alwaysOnTop alone would
             // miss an edit that was made and then undone.
             edited = true;
             s.alwaysOnTop = true;
         }});
    ASSERT_FALSE(keys.ok());
    EXPECT_FALSE(keys.error().message.empty());
    EXPECT_FALSE(edited);
    EXPECT_FALSE(running.alwaysOnTop);
    EXPECT_EQ(readBytes(dir / "file"), "x");
}

// Two rows with the same section and key would read and write the same line of the file, so one
// setting would overwrite the other. The same key name in different sections is allowed.
TEST(SettingTable, NoKeyTwice)
{
    for (const SettingDef& a : kSettingTable)
        for (const SettingDef& b : kSettingTable) {
            // Comparing addresses skips a row's match with itself. This depends on both loops
            // taking references; copies would have different addresses and every row would clash
            // with its own copy.
            if (&a != &b) {
                EXPECT_FALSE(a.section == b.section && a.key == b.key) << toUtf8(a.key);
            }
        }
}
