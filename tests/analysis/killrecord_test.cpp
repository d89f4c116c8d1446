#include "analysis/killrecord.h"

#include "analysis/killrecordstore.h"
#include "platform/files.h"
#include "platform/text.h"
#include "support/backtest_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

using namespace numpick;
using namespace numpick::analysis;
using numpick::test::TempDir;

namespace {

history::DrawHistory historyOf(const std::vector<test::Draw>& draws)
{
    return history::DrawHistory::fromPlaintext(test::plaintext(test::lines(draws), true));
}

Recipe recipe(const std::vector<std::u16string>& steps)
{
    auto r = parseRecipe(steps);
    EXPECT_TRUE(r) << toUtf8(r.error().message);
    return r ? *r : Recipe{};
}

LockRequest request(std::optional<std::uint32_t> issue = std::nullopt)
{
    return LockRequest{issue, CivilDate{2019, 1, 8}, DateTime{2019, 1, 7, 21, 5, 9}};
}

// What the file holds, read by a store of its own.
std::vector<KillRecord> onDisk(const std::filesystem::path& file)
{
    KillRecordStore store(file);
    auto records = store.load();
    EXPECT_TRUE(records) << toUtf8(records.error().message);
    return records ? **records : std::vector<KillRecord>();
}

KillRecord record(std::uint32_t issue, std::vector<std::u16string> steps, NumberSet struck)
{
    return KillRecord{issue, DateTime{2019, 2, 5, 8, 30, 5}, CivilDate{2019, 2, 7}, 2019, struck, std::move(steps)};
}

} // namespace

TEST(KillRecordFile, LinesReadBackExactly)
{
    KillRecord named = record(2019016, {u"prev-head"}, NumberSet::fromMask(0b1000));
    // A method's name is escaped as a step is.
    named.method = u"公式\\😀 二";
    const std::vector<KillRecord> records = {
        record(2019016, {u"kill:01 02", u"prev-tail", u"formula:(T+P1)%49"}, NumberSet::fromMask(0b110)),
        named,
        // A TAB, line ends, backslashes, a literal "\u{41}", characters GBK
        // has and one it lacks.
        record(2019017, {u"kill:01\t02\r\n03", u"keep:a\\b\\u{41}", u"tick:金号", u"kill:😀０１"}, NumberSet::all()),
        // Nothing struck, no steps, another year.
        KillRecord{2020001, DateTime{2019, 12, 31, 23, 59, 59}, CivilDate{2020, 1, 2}, 2020, {}, {}},
    };
    const std::string bytes = killRecordBytes(records);
    auto back = parseKillRecords(bytes);
    ASSERT_TRUE(back) << toUtf8(back.error().message);
    EXPECT_EQ(*back, records);
    EXPECT_EQ(killRecordBytes(*back), bytes);

    // GBK with CR LF, a header line, the method, the struck Numbers as the
    // panel writes them and the steps escaped where they must be.
    EXPECT_EQ(fromGbk(bytes),
              u"期数\t方法\t锁定时间\t开奖日期\t年份\t杀码\t步骤\r\n"
              u"2019016\t默认\t2019-02-05 08:30:05\t2019-02-07\t2019\t01 02\tkill:01 02\tprev-tail\t"
              u"formula:(T+P1)%49\r\n"
              u"2019016\t公式\\\\\\u{1F600} 二\t2019-02-05 08:30:05\t2019-02-07\t2019\t03\tprev-head\r\n"
              u"2019017\t默认\t2019-02-05 08:30:05\t2019-02-07\t2019\t" +
                  NumberSet::all().text() +
                  u"\tkill:01\\t02\\r\\n03\tkeep:a\\\\b\\\\u{41}\ttick:金号\tkill:\\u{1F600}０１\r\n"
                  u"2020001\t默认\t2019-12-31 23:59:59\t2020-01-02\t2020\t\r\n");
}

TEST(KillRecordFile, MalformedLinesAreRefusedByNumber)
{
    const std::string header = "\xc6\xda\xca\xfd"; // not the header: 期数 alone is a bad line 1
    const std::string good = "2019016\t2019-02-05 08:30:05\t2019-02-07\t2019\t01 02\tprev-tail";
    struct Case {
        std::string line;
        const char* message;
    };
    const Case cases[] = {
        {"201901\t2019-02-05 08:30:05\t2019-02-07\t2019\t01 02", "杀码记录第 2 行无法识别。"},
        {"2019016\t2019-02-05 8:30:05\t2019-02-07\t2019\t01 02", "杀码记录第 2 行无法识别。"},
        {"2019016\t2019-02-05 08:30:05\t2019-02-30\t2019\t01 02", "杀码记录第 2 行无法识别。"},
        {"2019016\t2019-02-05 08:30:05\t2019-02-07\t19\t01 02", "杀码记录第 2 行无法识别。"},
        {"2019016\t2019-02-05 08:30:05\t2019-02-07\t2019\t02 01", "杀码记录第 2 行无法识别。"},
        {"2019016\t2019-02-05 08:30:05\t2019-02-07\t2019\t01 50", "杀码记录第 2 行无法识别。"},
        {"2019016\t2019-02-05 08:30:05\t2019-02-07\t2019\t01 02 ", "杀码记录第 2 行无法识别。"},
        {"2019016\t2019-02-05 08:30:05\t2019-02-07\t2019", "杀码记录第 2 行无法识别。"},
        {"2019016\t2019-02-05 08:30:05\t2019-02-07\t2019\t01\tkill:\\x", "杀码记录第 2 行无法识别。"},
        {"2019016\t2019-02-05 08:30:05\t2019-02-07\t2019\t01\tkill:\\u{110000}", "杀码记录第 2 行无法识别。"},
        // Without the new header a line is of the older format: a 方法
        // field does not read.
        {"2019017\t公式\t2019-02-05 08:30:05\t2019-02-07\t2019\t01 02", "杀码记录第 2 行无法识别。"},
        {good, "杀码记录第 2 行：方法“默认”的第 2019016 期重复锁定。"},
    };
    for (const Case& c : cases) {
        auto r = parseKillRecords(good + "\r\n" + c.line + "\r\n");
        ASSERT_FALSE(r) << c.line;
        EXPECT_EQ(toUtf8(r.error().message), c.message) << c.line;
    }
    EXPECT_FALSE(parseKillRecords(header + "\r\n" + good));
    // Without the header, a last line without CR LF and blank lines: read.
    const std::string earlier = "2019015" + good.substr(7);
    auto lenient = parseKillRecords("\r\n" + good + "\r\n\r\n" + earlier);
    ASSERT_TRUE(lenient);
    ASSERT_EQ(lenient->size(), 2u);
    EXPECT_EQ(lenient->front().issueCode, 2019015u); // by issue

    // Under the new header: the method is a field of its own, which must be
    // a method's name as the program writes it.
    const std::string newHeader = toGbk(u"期数\t方法\t锁定时间\t开奖日期\t年份\t杀码\t步骤\r\n");
    const std::string named = toGbk(u"2019016\t公式\t2019-02-05 08:30:05\t2019-02-07\t2019\t01 02\tprev-tail");
    const Case namedCases[] = {
        {good, "杀码记录第 3 行无法识别。"}, // the older format under the new header
        {"2019016\t\t2019-02-05 08:30:05\t2019-02-07\t2019\t01 02", "杀码记录第 3 行无法识别。"},
        {"2019016\t a\t2019-02-05 08:30:05\t2019-02-07\t2019\t01 02", "杀码记录第 3 行无法识别。"},
        {"2019016\ta\\tb\t2019-02-05 08:30:05\t2019-02-07\t2019\t01 02", "杀码记录第 3 行无法识别。"},
        {named, "杀码记录第 3 行：方法“公式”的第 2019016 期重复锁定。"},
    };
    for (const Case& c : namedCases) {
        auto r = parseKillRecords(newHeader + named + "\r\n" + c.line + "\r\n");
        ASSERT_FALSE(r) << c.line;
        EXPECT_EQ(toUtf8(r.error().message), c.message) << c.line;
    }
    // Another method on the same issue is no repeat.
    auto two = parseKillRecords(newHeader + named + "\r\n" + toGbk(u"2019016\t默认") + good.substr(7));
    ASSERT_TRUE(two) << toUtf8(two.error().message);
    ASSERT_EQ(two->size(), 2u);
    EXPECT_EQ((*two)[0].method, u"公式");
    EXPECT_EQ((*two)[1].method, u"默认");
}

TEST(KillRecordFile, MethodNames)
{
    struct Case {
        std::u16string_view typed;
        std::u16string_view name; // empty: refused
    };
    const Case cases[] = {
        {u"公式", u"公式"}, {u"  杀尾 二　", u"杀尾 二"}, // spaces around dropped, the one inside kept
        {u"默认", u"默认"}, {u"", u""},
        {u" 　 ", u""},     {u"a\tb", u""},
        {u"a\nb", u""},     {u"a\u0085b", u""},
    };
    for (const Case& c : cases) {
        auto name = methodName(c.typed);
        if (c.name.empty()) {
            EXPECT_FALSE(name) << toUtf8(c.typed);
        } else {
            ASSERT_TRUE(name) << toUtf8(c.typed);
            EXPECT_EQ(*name, c.name);
        }
    }
}

// A long record with its issues out of order: a repeat is found however far
// from the first, and the first line that repeats an earlier one is named.
TEST(KillRecordFile, RepeatsFarApartAreFound)
{
    constexpr int kLines = 30000;
    auto line = [](int issue) {
        return std::to_string(issue) + "\t2019-02-05 08:30:05\t2019-02-07\t2019\t01 02\tprev-tail\r\n";
    };
    std::string bytes;
    for (int i = 0; i < kLines; ++i)
        bytes += line(2000000 + (i * 7919) % kLines); // every issue once, scattered
    auto all = parseKillRecords(bytes);
    ASSERT_TRUE(all) << toUtf8(all.error().message);
    ASSERT_EQ(all->size(), size_t(kLines));
    EXPECT_EQ(all->front().issueCode, 2000000u);
    EXPECT_EQ(all->back().issueCode, 2000000u + kLines - 1);

    // Line 1's issue again at the end, and line 3's before it.
    const std::string repeated = bytes + line(2000000 + (2 * 7919) % kLines) + line(2000000);
    auto r = parseKillRecords(repeated);
    ASSERT_FALSE(r);
    EXPECT_EQ(toUtf8(r.error().message),
              "杀码记录第 30001 行：方法“默认”的第 " + std::to_string(2000000 + (2 * 7919) % kLines) + " 期重复锁定。");
}

TEST(KillLock, TheNextIssueIsTheOneADrawOnThatDayGets)
{
    // The first draw of a new year is 001, as 录入开奖 numbers it, not the
    // old year's newest + 1.
    TempDir dir;
    const auto file = dir / "杀码记录.txt";
    KillRecordStore store(file);
    std::vector<test::Draw> draws = test::backtestDraws();
    LockRequest newYear = request();
    newYear.drawDate = CivilDate{2020, 1, 2};
    auto locked = store.lock(historyOf(draws), recipe({u"prev-special"}), newYear);
    ASSERT_TRUE(locked) << toUtf8(locked.error().message);
    EXPECT_EQ(locked->record.issueCode, 2020001u);
}

// The fixture's newest draw is 2019003 (special 12, before it 2019002 with
// 49): prev-special strikes 12 for 2019004.
TEST(KillLock, LockedThenDrawnThenSettled)
{
    TempDir dir;
    const auto file = dir / "杀码记录.txt";
    KillRecordStore store(file);
    std::vector<test::Draw> draws = test::backtestDraws();
    auto locked = store.lock(historyOf(draws), recipe({u"prev-special", u"kill+:01 02"}), request());
    ASSERT_TRUE(locked) << toUtf8(locked.error().message);
    EXPECT_FALSE(locked->alreadyLocked);
    EXPECT_EQ(locked->record.issueCode, 2019004u);
    EXPECT_EQ(locked->record.struck.text(), u"01 02 12");
    EXPECT_EQ(locked->record.lockedAt, (DateTime{2019, 1, 7, 21, 5, 9}));
    EXPECT_EQ(onDisk(file), std::vector<KillRecord>{locked->record});

    // Undrawn: listed, not counted.
    KillRecordSummary s = settleKillRecords(onDisk(file), historyOf(draws));
    ASSERT_EQ(s.rows.size(), 1u);
    EXPECT_FALSE(s.rows[0].drawn);
    EXPECT_EQ(s.drawn, 0);

    // The draw comes: 02 is special, so the lock was 错; a second lock for
    // 2019005 keeps 07.
    draws.push_back({"2019004", "20190108", "10 20 30 40 41 42", "02"});
    ASSERT_TRUE(store.lock(historyOf(draws), recipe({u"prev-special"}), request()));
    draws.push_back({"2019005", "20190110", "11 21 31 41 43 44", "07"});
    s = settleKillRecords(onDisk(file), historyOf(draws));
    ASSERT_EQ(s.rows.size(), 2u);
    EXPECT_TRUE(s.rows[0].drawn);
    EXPECT_EQ(s.rows[0].special, 2);
    EXPECT_FALSE(s.rows[0].hit);
    EXPECT_EQ(s.rows[1].record.struck.text(), u"02");
    EXPECT_TRUE(s.rows[1].hit);
    EXPECT_EQ(s.drawn, 2);
    EXPECT_EQ(s.hits, 1);
    EXPECT_EQ(toUtf8(percentText(s.baseline)), "95.92%"); // (46 + 48) / 98
    // 1 - P(both 错) = 1 - 3/49 × 1/49; at most one 对: 1 - 46/49 × 48/49,
    // not worse than chance.
    EXPECT_NEAR(s.chance.value, 1 - 3.0 / 49 / 49, 1e-15);
    EXPECT_NEAR(s.chance.lower, 1 - 46.0 * 48 / 49 / 49, 1e-15);
    EXPECT_EQ(toUtf8(killRecordText(s)), "期数\t锁定时间\t杀码数\t特码\t结果\n"
                                         "2019004\t2019-01-07 21:05:09\t3\t02\t错\n"
                                         "2019005\t2019-01-07 21:05:09\t1\t07\t对\n"
                                         "\n"
                                         "已开奖\t2\n"
                                         "正确\t1\n"
                                         "正确率\t50.00%\n"
                                         "基准\t95.92%\n"
                                         "机会\t0.9988\n"
                                         "结论\t与随机杀码没有明显差别\n");
}

// A record is never worked out again, even when its steps would now give
// other Numbers.
TEST(KillLock, ALockedRecordNeverChanges)
{
    TempDir dir;
    const auto file = dir / "杀码记录.txt";
    KillRecordStore store(file);
    std::vector<test::Draw> draws = test::backtestDraws();
    // 2019005, one issue ahead: prev-special reads 2019003's 12 now.
    auto first = store.lock(historyOf(draws), recipe({u"prev-special"}), request(2019005));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->record.struck.text(), u"12");
    const std::string before = test::readBytes(file);

    // 2019004 is drawn; the same steps would strike its 33 for 2019005.
    draws.push_back({"2019004", "20190108", "10 20 30 40 41 42", "33"});
    auto again = store.lock(historyOf(draws), recipe({u"prev-special"}), request(2019005));
    ASSERT_FALSE(again);
    EXPECT_EQ(toUtf8(again.error().message), "方法“默认”的第 2019005 期已经锁定了别的号码（12），锁定的记录不能改动。");
    EXPECT_EQ(test::readBytes(file), before);

    // Other steps that strike the same Numbers: already locked, nothing
    // written, the first lock time kept.
    LockRequest later = request(2019005);
    later.now.hour = 23;
    auto same = store.lock(historyOf(draws), recipe({u"kill:12"}), later);
    ASSERT_TRUE(same);
    EXPECT_TRUE(same->alreadyLocked);
    EXPECT_EQ(same->record, first->record);
    EXPECT_EQ(test::readBytes(file), before);

    // Settled from the stored 12: 2019005 brings 12, so 错.
    draws.push_back({"2019005", "20190110", "11 21 31 41 43 44", "12"});
    const KillRecordSummary s = settleKillRecords(onDisk(file), historyOf(draws));
    ASSERT_EQ(s.rows.size(), 1u);
    EXPECT_FALSE(s.rows[0].hit);
}

TEST(KillLock, RefusedIssuesLeaveTheFile)
{
    TempDir dir;
    const auto file = dir / "杀码记录.txt";
    KillRecordStore store(file);
    const history::DrawHistory h = historyOf(test::backtestDraws());
    struct Case {
        std::optional<std::uint32_t> issue;
        const char* message;
    };
    const Case cases[] = {
        {2019003, "第 2019003 期已经开奖，不能再锁定。"},
        {2018148, "第 2018148 期已经开奖，不能再锁定。"},
        {2018152, "第 2018152 期在最新一期 2019003 之前，不能锁定。"},
    };
    for (const Case& c : cases) {
        auto r = store.lock(h, recipe({u"prev-special"}), request(c.issue));
        ASSERT_FALSE(r) << c.message;
        EXPECT_EQ(toUtf8(r.error().message), c.message);
        EXPECT_FALSE(fileExists(file));
    }
    auto none = store.lock(history::DrawHistory(), recipe({u"prev-special"}), request());
    ASSERT_FALSE(none);
    EXPECT_EQ(none.error().message, kNoDrawToLockAfter);

    // A record file that cannot be read is never written over.
    test::writeBytes(file, "not a record\r\n");
    auto unreadable = store.lock(h, recipe({u"prev-special"}), request());
    ASSERT_FALSE(unreadable);
    EXPECT_NE(unreadable.error().message.find(u"杀码记录第 1 行无法识别"), std::u16string::npos);
    EXPECT_EQ(test::readBytes(file), "not a record\r\n");
}

// Each method locks each issue once, whatever the others locked.
TEST(KillLock, SeveralMethodsOnOneIssue)
{
    TempDir dir;
    const auto file = dir / "杀码记录.txt";
    KillRecordStore store(file);
    const history::DrawHistory h = historyOf(test::backtestDraws());
    auto named = [](std::u16string method) {
        LockRequest r = request();
        r.method = std::move(method);
        return r;
    };
    auto plain = store.lock(h, recipe({u"prev-special"}), request());
    auto formula = store.lock(h, recipe({u"formula:T+1"}), named(u" 公式 "));
    auto tails = store.lock(h, recipe({u"prev-tail"}), named(u"杀尾"));
    ASSERT_TRUE(plain && formula && tails);
    EXPECT_EQ(plain->record.method, u"默认");
    EXPECT_EQ(formula->record.method, u"公式");
    EXPECT_EQ(formula->record.struck.text(), u"13");
    EXPECT_EQ(tails->record.struck.text(), u"02 12 22 32 42");
    const std::vector<KillRecord> three = onDisk(file);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[0], plain->record);
    EXPECT_EQ(three[1], formula->record);
    EXPECT_EQ(three[2], tails->record);
    EXPECT_EQ(methodNames(three), (std::vector<std::u16string>{u"公式", u"杀尾", u"默认"}));
    EXPECT_EQ(recordsOf(three, u"杀尾"), std::vector<KillRecord>{tails->record});

    // The same method again: the same Numbers change nothing, others are
    // refused, naming the method.
    const std::string before = test::readBytes(file);
    auto same = store.lock(h, recipe({u"kill:13"}), named(u"公式"));
    ASSERT_TRUE(same);
    EXPECT_TRUE(same->alreadyLocked);
    auto other = store.lock(h, recipe({u"prev-tail"}), named(u"公式"));
    ASSERT_FALSE(other);
    EXPECT_EQ(toUtf8(other.error().message), "方法“公式”的第 2019004 期已经锁定了别的号码（13），锁定的记录不能改动。");
    auto badName = store.lock(h, recipe({u"prev-tail"}), named(u"a\tb"));
    ASSERT_FALSE(badName);
    EXPECT_EQ(toUtf8(badName.error().message), "方法名不能含有制表符、换行或其他控制字符。");
    EXPECT_EQ(test::readBytes(file), before);
}

// A record file written before there were methods reads unchanged, as the
// method 默认, and the first save writes the new header.
TEST(KillLock, AnOlderRecordFileIsReadAndExtended)
{
    TempDir dir;
    const auto file = dir / "杀码记录.txt";
    const std::u16string older = u"期数\t锁定时间\t开奖日期\t年份\t杀码\t步骤\r\n"
                                 u"2019003\t2019-01-04 20:00:00\t2019-01-05\t2019\t02 12 22 32 42\tprev-tail\r\n";
    test::writeBytes(file, toGbk(older));
    KillRecordStore store(file);
    auto read = store.load();
    ASSERT_TRUE(read) << toUtf8(read.error().message);
    ASSERT_EQ((*read)->size(), 1u);
    const KillRecord old = (*read)->front();
    EXPECT_EQ(old.method, u"默认");
    EXPECT_EQ(old.struck.text(), u"02 12 22 32 42");
    EXPECT_EQ(test::readBytes(file), toGbk(older)) << "reading writes nothing";

    LockRequest r = request();
    r.method = u"公式";
    auto locked = store.lock(historyOf(test::backtestDraws()), recipe({u"prev-special"}), r);
    ASSERT_TRUE(locked) << toUtf8(locked.error().message);
    EXPECT_EQ(fromGbk(test::readBytes(file)),
              u"期数\t方法\t锁定时间\t开奖日期\t年份\t杀码\t步骤\r\n"
              u"2019003\t默认\t2019-01-04 20:00:00\t2019-01-05\t2019\t02 12 22 32 42\tprev-tail\r\n"
              u"2019004\t公式\t2019-01-07 21:05:09\t2019-01-08\t2019\t12\tprev-special\r\n");
    EXPECT_EQ(onDisk(file), (std::vector<KillRecord>{old, locked->record}));
}

// Renaming gives the records another name and changes nothing else of them.
TEST(KillRecordStore, RenamingKeepsTheNumbers)
{
    TempDir dir;
    const auto file = dir / "杀码记录.txt";
    KillRecordStore store(file);
    std::vector<test::Draw> draws = test::backtestDraws();
    LockRequest r = request();
    r.method = u"公式";
    ASSERT_TRUE(store.lock(historyOf(draws), recipe({u"prev-special"}), r));
    draws.push_back({"2019004", "20190108", "10 20 30 40 41 42", "02"});
    r.issueCode = 2019005;
    ASSERT_TRUE(store.lock(historyOf(draws), recipe({u"prev-special"}), r));
    ASSERT_TRUE(store.lock(historyOf(draws), recipe({u"prev-tail"}), request(2019005)));
    const std::vector<KillRecord> before = onDisk(file);

    std::vector<KillRecordChange> heard;
    Subscription listening = store.subscribe([&](const KillRecordChange& c) { heard.push_back(c); });
    auto renamed = store.rename(u"公式", u" 公式二 ");
    ASSERT_TRUE(renamed) << toUtf8(renamed.error().message);
    EXPECT_EQ(*renamed, 2);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].kind, KillRecordChangeKind::Renamed);
    std::vector<KillRecord> expected = before;
    for (KillRecord& k : expected)
        if (k.method == u"公式")
            k.method = u"公式二";
    EXPECT_EQ(onDisk(file), expected);

    // Refused, the file as it was: a merge with another method, a method
    // without records, a name that is none.
    const std::string stored = test::readBytes(file);
    struct Case {
        std::u16string_view from, to;
        const char* message;
    };
    const Case refused[] = {
        {u"公式二", u"默认", "已经有方法“默认”：两种方法的记录不能合在一起。"},
        {u"公式", u"新", "没有方法“公式”的记录。"},
        {u"默认", u"", "方法名不能是空的。"},
    };
    for (const Case& c : refused) {
        auto no = store.rename(c.from, c.to);
        ASSERT_FALSE(no) << c.message;
        EXPECT_EQ(toUtf8(no.error().message), c.message);
    }
    auto unchanged = store.rename(u"默认", u"默认");
    ASSERT_TRUE(unchanged);
    EXPECT_EQ(*unchanged, 0);
    EXPECT_EQ(test::readBytes(file), stored);
}

// The fixture's specials from 2018149: 25 25 35 36 49 12.
TEST(KillMethods, RunsAndTheNextIssue)
{
    auto kill = [](std::uint32_t issue, std::u16string method, std::vector<int> numbers) {
        KillRecord r = record(issue, {u"kill:x"}, {});
        for (int n : numbers)
            r.struck.insert(n);
        r.method = std::move(method);
        return r;
    };
    const std::vector<KillRecord> records = {
        kill(2018150, u"甲", {1}), kill(2018151, u"甲", {35}), kill(2019001, u"甲", {1}), kill(2019002, u"甲", {1}),
        kill(2019004, u"甲", {1}), kill(2019003, u"乙", {12}), kill(2019004, u"丙", {2}),
    };
    const history::DrawHistory h = historyOf(test::backtestDraws());
    const MethodTable table = settleMethods(records, h);
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.counted, 2);
    // 甲: 对 错 对 对 and one to come, 连对2; 乙: 错 alone; 丙: nothing drawn.
    EXPECT_EQ(table.rows[0].method, u"甲");
    EXPECT_EQ(table.rows[0].summary.rows.size(), 5u);
    EXPECT_EQ(table.rows[0].summary.hits, 3);
    EXPECT_EQ(table.rows[0].currentRun, 2);
    EXPECT_TRUE(table.rows[0].currentHit);
    EXPECT_EQ(table.rows[1].method, u"乙");
    EXPECT_EQ(table.rows[1].currentRun, 1);
    EXPECT_FALSE(table.rows[1].currentHit);
    EXPECT_EQ(table.rows[2].method, u"丙");
    EXPECT_EQ(table.rows[2].currentRun, 0);
    EXPECT_DOUBLE_EQ(table.corrected.value, bestOfChance(table.rows[0].summary.chance, 2).value);

    auto next = nextLocks(records, h, std::nullopt, CivilDate{2019, 1, 8});
    ASSERT_TRUE(next) << toUtf8(next.error().message);
    EXPECT_EQ(next->issueCode, 2019004u);
    EXPECT_EQ(next->locked, (std::vector<std::u16string>{u"丙", u"甲"}));
    EXPECT_EQ(next->missing, std::vector<std::u16string>{u"乙"});
    auto drawn = nextLocks(records, h, 2019003, CivilDate{2019, 1, 8});
    ASSERT_FALSE(drawn);
    EXPECT_EQ(toUtf8(drawn.error().message), "第 2019003 期已经开奖，不能再锁定。");
    ASSERT_NE(newestRecordOf(records, u"甲"), nullptr);
    EXPECT_EQ(newestRecordOf(records, u"甲")->issueCode, 2019004u);
    EXPECT_EQ(newestRecordOf(records, u"丁"), nullptr);
}

TEST(KillRecordStore, ReadsOnFirstUseAndAnnouncesEveryChange)
{
    TempDir dir;
    KillRecordStore store(dir / "杀码记录.txt");
    std::vector<KillRecordChange> heard;
    Subscription listening = store.subscribe([&](const KillRecordChange& c) { heard.push_back(c); });
    EXPECT_FALSE(store.isLoaded());
    ASSERT_TRUE(store.load());
    ASSERT_TRUE(store.load());
    ASSERT_EQ(heard.size(), 1u) << "read once";
    EXPECT_TRUE(store.records()->empty()) << "no file: no record";

    const history::DrawHistory h = historyOf(test::backtestDraws());
    ASSERT_TRUE(store.lock(h, recipe({u"prev-special"}), request()));
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].kind, KillRecordChangeKind::Locked);
    EXPECT_EQ(heard[1].locked, 2019004u);
    ASSERT_EQ(store.records()->size(), 1u);

    // A file spoilt elsewhere: no records, and why, until it reads again.
    const std::string good = test::readBytes(store.file());
    test::writeBytes(store.file(), "not a record\r\n");
    EXPECT_FALSE(store.reload());
    EXPECT_EQ(heard.back().kind, KillRecordChangeKind::Unreadable);
    EXPECT_EQ(store.records(), nullptr);
    EXPECT_NE(store.problem().find(u"杀码记录第 1 行无法识别"), std::u16string::npos);
    EXPECT_FALSE(store.load()) << "still the reason, not an empty record";
    test::writeBytes(store.file(), good);
    ASSERT_TRUE(store.reload());
    EXPECT_EQ(store.records()->size(), 1u);
    EXPECT_TRUE(store.problem().empty());
}

TEST(KillRecordStore, AFailedWriteLeavesTheFileAndItsRecords)
{
    TempDir dir;
    KillRecordStore store(dir / "杀码记录.txt");
    const history::DrawHistory h = historyOf(test::backtestDraws());
    ASSERT_TRUE(store.lock(h, recipe({u"prev-special"}), request(2019004)));
    const std::string before = test::readBytes(store.file());
    {
        test::FileSizeLimit small(16);
        EXPECT_FALSE(store.lock(h, recipe({u"prev-special"}), request(2019005)));
        EXPECT_FALSE(store.rename(u"默认", u"公式"));
    }
    EXPECT_EQ(test::readBytes(store.file()), before);
    ASSERT_TRUE(store.records());
    EXPECT_EQ(store.records()->size(), 1u);
    EXPECT_EQ(store.records()->front().method, u"默认");
    EXPECT_EQ(test::namesIn(dir.path()), std::set<std::string>{"杀码记录.txt"});
}
