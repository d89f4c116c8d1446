/*
 * Checks how a downloaded body becomes the history file, and how the backup comes back, directly
 * on files with no page or network. A body goes into storeDownloadedHistory with the paths of file
 * and backup and the key; the outcome gives a status, a message, the history and what changed.
 * Most tests go through Dir, which remembers the bytes it started with, so that expectUnchanged
 * can show that a refused or failed body left no trace. The restore tests call
 * restoreHistoryBackup on the same pair of paths, also when these are links or lie on different
 * file systems.
 */
#include "history/historyfile.h"
#include "history/refresh.h"
#include "platform/files.h"
#include "platform/text.h"
#include "support/history_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>
#include <set>

#include <sys/stat.h>
#include <unistd.h>

using namespace numpick;
using namespace numpick::history;
namespace fs = std::filesystem;
using test::FileSizeLimit;
using test::namesIn;
using test::readBytes;
using test::TempDir;
using test::writeBytes;

namespace {

// Issues run on from `first` without a gap, so manyDraws(300) gives 2018001 to 2018300. There is
// no step to the next year, so first + n - 1 has to stay within the three digits after the year.
// Dates take the year from the issue, and the special number alternates between 49 and 07.
std::vector<test::Draw> manyDraws(int n, int first = 2018001)
{
    std::vector<test::Draw> draws;
    for (int i = 0; i < n; ++i) {
        const std::string issue = std::to_string(first + i);
        draws.push_back({issue, issue.substr(0, 4) + "0105", "01 12 23 34 45 06", i % 2 ? "07" : "49", u"鸡", u"金"});
    }
    return draws;
}

std::string randomBytes(size_t n, unsigned seed)
{
    // The standard fixes the sequence of mt19937, so a seed gives the same bytes everywhere; tests
    // use different seeds for different junk.
    std::mt19937 gen(seed);
    std::string bytes(n, '\0');
    for (char& c : bytes)
        c = char(gen() & 0xFF);
    return bytes;
}

// A program directory with a history file and, optionally, a backup.
struct Dir {
    // Must stay the first member: the paths and bytes below are read from it as they are
    // initialized.
    test::HistoryDir tmp{test::smallHistory(), true};
    fs::path file = tmp.file();
    fs::path backup = tmp.backup();
    // What expectUnchanged compares the file with. A test that writes another starting file and
    // then calls it has to update this as well.
    std::string oldFile = tmp.bytes();
    // Unset means that the directory started without a backup, and then none may exist afterwards
    // either.
    std::optional<std::string> oldBackup;

    explicit Dir(bool withBackup = false)
    {
        if (withBackup) {
            // One draw only, so the backup can be told from the file.
            oldBackup = test::historyBytes({test::smallHistory()[0]});
            writeBytes(backup, *oldBackup);
        }
    }
    RefreshOutcome store(const std::string& body, const std::string& key = test::defaultKey()) const
    {
        return storeDownloadedHistory(body, file, backup, key);
    }
    // Compares both contents and then counts the names: two with a backup, one without. A leftover
    // temporary file would raise the count.
    void expectUnchanged() const
    {
        EXPECT_EQ(readBytes(file), oldFile);
        if (oldBackup)
            EXPECT_EQ(readBytes(backup), *oldBackup);
        else
            EXPECT_FALSE(fs::exists(backup));
        EXPECT_EQ(namesIn(tmp.path()).size(), oldBackup ? 2u : 1u) << "no temporary file is left behind";
    }
};

} // namespace

// What counts is the length up to the first NUL, as for a C string. A length of 0 or of exactly
// 1308 fails; its neighbours 1307 and 1309 pass.
TEST(HistoryRefresh, ServerCheckLooksAtTheTextBeforeTheFirstNul)
{
    struct Case {
        const char* name;
        std::string body;
        bool passes;
    };
    // The body with a NUL after 1308 bytes is 1313 bytes long, yet counts as 1308 and fails. The
    // one with a NUL after 1307 is 1309 long and passes as 1307. "\0abc" needs its explicit
    // length, since a plain literal would end at the NUL.
    const Case cases[] = {
        {"empty", "", false},
        {"NUL first", std::string("\0abc", 4), false},
        {"1308 bytes", std::string(1308, 'x'), false},
        {"1308 bytes before a NUL", std::string(1308, 'x') + std::string(1, '\0') + "tail", false},
        {"1307 bytes", std::string(1307, 'x'), true},
        {"1309 bytes", std::string(1309, 'x'), true},
        {"1307 bytes before a NUL", std::string(1307, 'x') + std::string(1, '\0') + "x", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(passesServerCheck(c.body), c.passes) << c.name;
}

// These bodies yield no draw at all, whether they are noise, a web page, text under another key or
// text never encrypted. They are reported as unreadable, unlike the bodies in the next test, which
// do read but are refused.
TEST(HistoryRefresh, BodiesThatAreNoHistoryChangeNothing)
{
    std::string halfSent = test::historyBytes(test::smallHistory());
    halfSent.resize(30); // not even one whole draw
    struct Case {
        const char* name;
        std::string body;
    };
    const Case cases[] = {
        {"empty", ""},
        {"1308 bytes", std::string(1308, '<')},
        {"random bytes", randomBytes(5000, 7)},
        {"an error page", "<html><body>404 Not Found</body></html>"},
        {"another password", test::historyBytes(test::smallHistory(), false, toGbk(u"别的密码"))},
        {"half a draw", halfSent},
        {"plain text", test::plaintext(test::lines(test::smallHistory()))},
    };
    for (bool withBackup : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (withBackup ? " with a backup" : ""));
            Dir d(withBackup);
            const RefreshOutcome outcome = d.store(c.body);
            EXPECT_EQ(outcome.status, RefreshStatus::Unreadable);
            EXPECT_EQ(outcome.message, kUnreadableText);
            // The outcome carries no draws, so a caller has nothing it could show by mistake.
            EXPECT_TRUE(outcome.history.empty());
            d.expectUnchanged();
        }
    }
}

TEST(HistoryRefresh, CutOlderOrShorterBodiesAreRefusedAndChangeNothing)
{
    // Nine draws: the seven stored ones and two new ones, so an uncut copy would be a valid
    // update.
    std::vector<test::Draw> newer = test::smallHistory();
    newer.push_back({"2019003", "20190105", "01 02 03 04 05 06", "07", u"蛇", u"火"});
    newer.push_back({"2019004", "20190108", "11 12 13 14 15 16", "17", u"蛇", u"火"});
    const std::string plain = test::plaintext(test::lines(newer), true);
    // RC4 is a stream: the first n bytes of the file are the first n bytes
    // of the text, encrypted.
    const std::string full = test::encrypted(plain);
    // An offset found in the plain text is also valid in the encrypted bytes, because the cipher
    // keeps every byte in its place. Twenty bytes further on is still inside the line of 2019004.
    const size_t ninthLine = plain.find("2019004");
    std::vector<test::Draw> withoutNewest = test::smallHistory();
    // Leaves 2019001 as the newest draw, older than the stored 2019002.
    withoutNewest.pop_back();
    std::vector<test::Draw> withoutFirst = test::smallHistory();
    // The newest draw is still 2019002, so age is no objection here; with six draws against seven,
    // the count is.
    withoutFirst.erase(withoutFirst.begin());
    // 300 draws against seven, but the newest is 2018300. A larger number does not make up for an
    // older end.
    std::vector<test::Draw> manyOlder = manyDraws(300); // 2018001 .. 2018300

    struct Case {
        const char* name;
        std::string body;
        std::u16string_view message;
    };
    // Taking off 3 bytes removes CR LF and the last byte of the element, so the final draw is
    // damaged. Taking off 2 removes just CR LF, so the junk runs straight on from the last draw.
    const Case cases[] = {
        {"cut in the middle of a new draw", full.substr(0, ninthLine + 20), kIncompleteText},
        {"cut in the middle of an old draw", full.substr(0, plain.find("2018001") + 30), kIncompleteText},
        {"cut inside the newest draw's element", full.substr(0, plain.size() - 3), kIncompleteText},
        {"junk after the last CR LF", full + randomBytes(40, 3), kTrailingText},
        {"junk after the last draw", full.substr(0, plain.size() - 2) + randomBytes(40, 4), kTrailingText},
        {"an older newest draw", test::historyBytes(withoutNewest, true), kOlderText},
        {"older draws, more of them", test::historyBytes(manyOlder, true), kOlderText},
        {"the first draw missing", test::historyBytes(withoutFirst, true), kFewerText},
        // Cut between two lines, the text cannot be told from an older file.
        {"cut after a whole line", full.substr(0, plain.find("2018150")), kOlderText},
    };
    for (bool withBackup : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (withBackup ? " with a backup" : ""));
            Dir d(withBackup);
            const RefreshOutcome outcome = d.store(c.body);
            // Refused, not Unreadable: the text was decoded, and it is the comparison with the
            // stored file or the state of its end that rules it out.
            EXPECT_EQ(outcome.status, RefreshStatus::Refused);
            EXPECT_EQ(outcome.message, c.message);
            EXPECT_TRUE(outcome.history.empty());
            d.expectUnchanged();
        }
    }
}

// The rule has two parts: the first four digits of an issue are the year of its date, and a date
// is not earlier than that of the draw before. It applies to draws that are new or changed against
// the stored file; those already stored as they are pass unchecked.
TEST(HistoryRefresh, NewDrawsKeepTheDateRuleAndStoredOnesAreNotCheckedAgain)
{
    const std::vector<test::Draw> small = test::smallHistory();
    // Takes the vector by value, so the list handed in stays as it was for the other cases.
    auto with = [&](std::vector<test::Draw> draws, const test::Draw& more) {
        draws.push_back(more);
        return draws;
    };
    const test::Draw good{"2019003", "20190105", "01 02 03 04 05 06", "07", u"蛇", u"火"};
    std::vector<test::Draw> corrected = small;
    // Draw 2017149 with a date in 2018. The change makes it a corrected draw, and so one that is
    // checked.
    corrected[0].date = "20181226";
    // Written before the rule: a date in another year, and out of order.
    std::vector<test::Draw> stored = small;
    // Draw 2017151 with a date in 2016. The same draw passes when the file already holds it, and
    // is refused when there is no file and so everything is new.
    stored[2].date = "20161230";
    struct Case {
        const char* name;
        std::vector<test::Draw> before, body;
        std::u16string_view message; // empty: stored
    };
    const Case cases[] = {
        {"a new draw before the one before", small,
         with(small, {"2019003", "20190102", "01 02 03 04 05 06", "07", u"蛇", u"火"}),
         u"下载的开奖记录中第 2019003 期的日期 20190102 早于上一期（第 2019002 "
         u"期，20190103），原有的开奖记录保持不变。"},
        {"a new draw in another year", small,
         with(small, {"2019003", "20200105", "01 02 03 04 05 06", "07", u"蛇", u"火"}),
         u"下载的开奖记录中第 2019003 期的日期 20200105 不在 2019 年：期数的前 4 "
         u"位是开奖日期的年份，原有的开奖记录保持不变。"},
        {"a corrected draw in another year", small, with(corrected, good),
         u"第 2017149 期的日期 20181226 不在 2017 年"},
        {"a stored draw that breaks the rule", stored, with(stored, good), u""},
        {"every draw new without a file", {}, with(stored, good), u"第 2017151 期的日期 20161230 不在 2017 年"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dir d;
        // An empty `before` stands for having no file. Otherwise the assignment inside the call
        // also updates oldFile, which expectUnchanged relies on.
        if (c.before.empty())
            std::filesystem::remove(d.file);
        else
            writeBytes(d.file, d.oldFile = test::historyBytes(c.before, true));
        const std::string body = test::historyBytes(c.body, true);
        const RefreshOutcome outcome = d.store(body);
        if (c.message.empty()) {
            EXPECT_EQ(outcome.status, RefreshStatus::Stored) << toUtf8(outcome.message);
            EXPECT_EQ(readBytes(d.file), body);
            continue;
        }
        EXPECT_EQ(outcome.status, RefreshStatus::Refused);
        // Searched for instead of compared whole, because some cases give only the part that names
        // the issue and the years.
        EXPECT_NE(outcome.message.find(c.message), std::u16string::npos) << toUtf8(outcome.message);
        if (c.before.empty()) {
            // Without a file to begin with, a refusal must leave the directory empty: no history,
            // no backup and no temporary file.
            EXPECT_TRUE(namesIn(d.tmp.path()).empty());
        } else {
            d.expectUnchanged();
        }
    }
}

// The comparison is between draws, not bytes. Line ends and empty lines after the last draw make
// no difference, so such a body causes no write and no backup.
TEST(HistoryRefresh, TheSameDrawsAreUpToDateAndWriteNothing)
{
    const std::vector<std::string> small = test::lines(test::smallHistory());
    struct Case {
        const char* name;
        std::string plain;
    };
    const Case cases[] = {
        {"the same file", test::plaintext(small, true)},
        {"no CR LF at the end", test::plaintext(small)},
        {"more empty lines at the end", test::plaintext(small, true) + "\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dir d;
        const RefreshOutcome outcome = d.store(test::encrypted(c.plain));
        EXPECT_EQ(outcome.status, RefreshStatus::UpToDate);
        EXPECT_TRUE(outcome.message.empty());
        // The history is filled in although nothing was written, in contrast to a refused body,
        // where it is empty.
        EXPECT_EQ(lastWellFormedIssue(outcome.history), "2019002");
        d.expectUnchanged();
    }

    // The same newest draw and as many draws, one of them corrected: stored.
    std::vector<test::Draw> corrected = test::smallHistory();
    // Seven draws ending in 2019002 on both sides, and only one special number differs. Neither
    // the count nor the newest issue gives it away, so each draw has to be compared.
    corrected[3].special = "22";
    Dir d;
    const std::string body = test::historyBytes(corrected, true);
    ASSERT_EQ(d.store(body).status, RefreshStatus::Stored);
    EXPECT_EQ(readBytes(d.file), body);
    EXPECT_EQ(readBytes(d.backup), d.oldFile);
}

TEST(HistoryRefresh, StoredBodiesSayWhatTheyChanged)
{
    const std::vector<test::Draw> small = test::smallHistory();
    // Builds a body from the small history: corrects the first `correct` draws, drops `drop` draws
    // from the second one on, and appends `add` draws from 2019003. For example, (0, 1, 2) drops
    // 2017150 and adds 2019003 and 2019004, which makes eight draws.
    auto changed = [&](int correct, int drop, int add) {
        // Works on a copy, so each call starts again from the small history.
        std::vector<test::Draw> draws = small;
        for (int i = 0; i < correct; ++i)
            draws[size_t(i)].special = draws[size_t(i)].special == "22" ? "23" : "22";
        // A body with a dropped draw still needs at least as many draws as the file, or it is
        // refused as shorter. That is why the case that drops one also adds two.
        draws.erase(draws.begin() + 1, draws.begin() + 1 + drop);
        for (int i = 0; i < add; ++i)
            draws.push_back({std::to_string(2019003 + i), "20190105", "01 02 03 04 05 06", "07", u"蛇", u"火"});
        return test::historyBytes(draws, true);
    };
    std::vector<test::Draw> many = manyDraws(14);
    std::vector<test::Draw> manyCorrected = many;
    // The originals hold 49 or 07, so 33 differs from each of them and all fourteen count as
    // corrected.
    for (test::Draw& draw : manyCorrected)
        draw.special = "33";
    struct Case {
        const char* name;
        std::string before, body;
        std::u16string says;
        std::vector<std::string> corrected;
    };
    // The message names ten issues at most and then ends in 等, while change.corrected lists all
    // fourteen. With a current file that does not read there is nothing to compare with, so no
    // correction is reported although the body differs from the small history.
    const Case cases[] = {
        {"new draws only", test::historyBytes(small, true), changed(0, 0, 2), u"更新开奖记录成功！^_^", {}},
        {"an older draw corrected, the newest the same",
         test::historyBytes(small, true),
         changed(1, 0, 0),
         u"更新开奖记录成功！^_^ 更正了 1 期：2017149。",
         {"2017149"}},
        {"corrected and new",
         test::historyBytes(small, true),
         changed(2, 0, 1),
         u"更新开奖记录成功！^_^ 更正了 2 期：2017149、2017150。",
         {"2017149", "2017150"}},
        {"one dropped, two new",
         test::historyBytes(small, true),
         changed(0, 1, 2),
         u"更新开奖记录成功！^_^ 删去了 1 期：2017150。",
         {}},
        {"fourteen corrected",
         test::historyBytes(many),
         test::historyBytes(manyCorrected),
         u"更新开奖记录成功！^_^ 更正了 14 期：2018001、2018002、2018003、2018004、2018005、2018006、2018007、"
         u"2018008、2018009、2018010 等。",
         {"2018001", "2018002", "2018003", "2018004", "2018005", "2018006", "2018007", "2018008", "2018009", "2018010",
          "2018011", "2018012", "2018013", "2018014"}},
        {"a file that did not read", "not a history", changed(1, 0, 0), u"更新开奖记录成功！^_^", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dir d;
        writeBytes(d.file, c.before);
        const RefreshOutcome outcome = d.store(c.body);
        ASSERT_EQ(outcome.status, RefreshStatus::Stored) << toUtf8(outcome.message);
        // Both sides are turned into UTF-8 so that a failure prints readable text.
        EXPECT_EQ(toUtf8(refreshedText(outcome)), toUtf8(c.says));
        EXPECT_EQ(outcome.change.corrected, c.corrected);
        EXPECT_EQ(readBytes(d.file), c.body);
    }
    Dir d;
    const RefreshOutcome same = d.store(test::historyBytes(small, true));
    ASSERT_EQ(same.status, RefreshStatus::UpToDate);
    EXPECT_EQ(refreshedText(same), kUpToDateText);
}

TEST(HistoryRefresh, ACurrentFileThatDoesNotReadIsReplaced)
{
    // Under another password or damaged, the current file cannot be
    // compared; the backup keeps it.
    Dir d;
    d.oldFile = "not a history file";
    writeBytes(d.file, d.oldFile);
    // One draw is enough here. The rules about older or fewer draws need a readable current file,
    // and there is none.
    std::vector<test::Draw> one = {test::smallHistory()[0]};
    const std::string body = test::historyBytes(one);
    ASSERT_EQ(d.store(body).status, RefreshStatus::Stored);
    EXPECT_EQ(readBytes(d.file), body);
    EXPECT_EQ(readBytes(d.backup), d.oldFile);
}

TEST(HistoryRefresh, AReadableHistoryOf1308BytesIsStillRefused)
{
    // Encrypted draws that are 1308 bytes long and hold no NUL: found by
    // trying passwords, since the bytes depend on the key.
    const std::string plain = test::plaintext(test::lines(manyDraws(40)));
    // The longer text is encrypted from the same start, so the encrypted cut is its first 1308
    // bytes. One search for a NUL in the longer body therefore covers both.
    const std::string cut = plain.substr(0, 1308);
    std::string key;
    // A key is good when the first 1309 bytes hold no NUL. With evenly spread bytes that is
    // (255/256)^1309, about one key in 170, so 100000 tries are ample.
    for (int i = 0; i < 100000 && key.empty(); ++i) {
        const std::string candidate = toGbk(u"密码" + fromUtf8(std::to_string(i)));
        const std::string longer = test::encrypted(plain, candidate);
        // Greater than 1308, not equal: with a NUL at offset 1308 the longer body would count as
        // 1308 bytes too and be refused. When there is no NUL at all, find returns npos, which is
        // also greater.
        if (longer.find('\0') > 1308)
            key = candidate;
    }
    // Stops here if no key was found, since an empty key would make the rest meaningless.
    ASSERT_FALSE(key.empty());
    Dir d;
    const RefreshOutcome refused = d.store(test::encrypted(cut, key), key);
    // The draws decrypt properly under this key, so it is the length check that refuses them.
    EXPECT_EQ(refused.status, RefreshStatus::Unreadable);
    d.expectUnchanged();

    // The same draws with more after them are stored.
    const RefreshOutcome stored = d.store(test::encrypted(plain, key), key);
    // These draws end in 2018, before the stored 2019002, and are still accepted: the file on disk
    // was written under the default key, so it does not read under this one and is not compared.
    EXPECT_EQ(stored.status, RefreshStatus::Stored);
    EXPECT_EQ(readBytes(d.file), test::encrypted(plain, key));
}

TEST(HistoryRefresh, StoredBodyIsTheFileAndTheFirstReplacedFileStaysTheBackup)
{
    Dir d;
    std::vector<test::Draw> newer = test::smallHistory();
    newer.push_back({"2019003", "20190105", "01 02 03 04 05 06", "07", u"蛇", u"火"});
    const std::string first = test::historyBytes(newer, true);
    RefreshOutcome outcome = d.store(first);
    ASSERT_EQ(outcome.status, RefreshStatus::Stored) << toUtf8(outcome.message);
    EXPECT_TRUE(outcome.message.empty());
    // Seven old draws, the new one and the empty line after the final CR LF.
    EXPECT_EQ(outcome.history.size(), 9u);
    EXPECT_EQ(readBytes(d.file), first);
    EXPECT_EQ(readBytes(d.backup), d.oldFile);

    newer.push_back({"2019004", "20190108", "11 12 13 14 15 16", "17", u"蛇", u"火"});
    // Without CR LF at the end this time; a body needs none to be stored.
    const std::string second = test::historyBytes(newer);
    outcome = d.store(second);
    ASSERT_EQ(outcome.status, RefreshStatus::Stored);
    EXPECT_EQ(readBytes(d.file), second);
    EXPECT_EQ(readBytes(d.backup), d.oldFile) << "the backup keeps the file from before the first refresh";
    // The file and the one backup; the second refresh adds no further copy.
    EXPECT_EQ(namesIn(d.tmp.path()).size(), 2u);
}

TEST(HistoryRefresh, FirstRefreshWithoutAFileMakesNoBackup)
{
    // Uses a bare directory, because Dir starts with a history file in place.
    TempDir tmp;
    const fs::path file = tmp / "开奖记录.Hst";
    const fs::path backup = tmp / "开奖记录.Hst.bak";
    const std::string body = test::historyBytes(test::smallHistory());
    ASSERT_EQ(storeDownloadedHistory(body, file, backup, test::defaultKey()).status, RefreshStatus::Stored);
    EXPECT_EQ(readBytes(file), body);
    EXPECT_FALSE(fs::exists(backup));
}

TEST(HistoryRefresh, AFailedWriteKeepsBothFiles)
{
    // Starts at 2019003, after the stored 2019002, and has more draws than the file, so the body
    // passes the checks and the attempt gets as far as writing.
    const std::string body = test::historyBytes(manyDraws(300, 2019003));
    for (bool withBackup : {false, true}) {
        SCOPED_TRACE(withBackup ? "with a backup" : "without a backup");
        Dir d(withBackup);
        // Declared outside the block, so that the limit is lifted before the outcome and the files
        // are looked at.
        RefreshOutcome outcome;
        {
            // Room for the backup copy of the old file, not for the new one.
            test::FileSizeLimit limit(4096);
            outcome = d.store(body);
        }
        EXPECT_EQ(outcome.status, RefreshStatus::NotStored);
        // rfind with position 0 can match only at the start, so this tests for a prefix; the rest
        // of the message varies.
        EXPECT_EQ(outcome.message.rfind(kNotStoredText, 0), 0u) << toUtf8(outcome.message);
        EXPECT_NE(outcome.message.find(u"开奖记录.Hst"), std::u16string::npos) << "the message names the file";
        // In the round that starts without a backup, the copy made during the attempt has to be
        // gone again.
        d.expectUnchanged();
    }
}

TEST(HistoryRefresh, UnwritablePlacesGiveAMessage)
{
    std::vector<test::Draw> newer = test::smallHistory();
    newer.push_back(manyDraws(1, 2019003)[0]);
    const std::string body = test::historyBytes(newer);
    {
        // A directory where the backup must go.
        Dir d;
        // The backup comes before the replacement of the file, so when it fails the file has not
        // been touched.
        fs::create_directory(d.backup);
        const RefreshOutcome outcome = d.store(body);
        EXPECT_EQ(outcome.status, RefreshStatus::NotStored);
        EXPECT_EQ(outcome.message.rfind(kNotStoredText, 0), 0u);
        EXPECT_EQ(readBytes(d.file), d.oldFile);
        EXPECT_TRUE(fs::is_directory(d.backup));
    }
    {
        // A program directory that cannot exist: its parent is a file.
        TempDir tmp;
        writeBytes(tmp / "plain", "x");
        // "plain" is a regular file, so no directory can be made below it.
        const fs::path dir = tmp / "plain" / "numpick";
        const RefreshOutcome outcome =
            storeDownloadedHistory(body, dir / "开奖记录.Hst", dir / "开奖记录.Hst.bak", test::defaultKey());
        EXPECT_EQ(outcome.status, RefreshStatus::NotStored);
        // Nothing was created next to the file or in its place.
        EXPECT_EQ(namesIn(tmp.path()), std::set<std::string>{"plain"});
    }
}

// The search goes back from the end to the last line that parses as a draw, and gives an empty
// string when there is none. The cut line "2019003 2019" therefore does not count, and 2019002 is
// the answer.
TEST(HistoryRefresh, LastWellFormedIssuePassesOverEmptyAndDamagedLines)
{
    struct Case {
        const char* name;
        std::string plain;
        std::string issue;
    };
    const std::vector<std::string> small = test::lines(test::smallHistory());
    const Case cases[] = {
        {"plain", test::plaintext(small), "2019002"},
        {"trailing CR LF", test::plaintext(small, true), "2019002"},
        {"damaged last line", test::plaintext(small) + "\r\n2019003 2019", "2019002"},
        {"nothing readable", "rubbish\r\n\r\n", ""},
        {"empty", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lastWellFormedIssue(DrawHistory::fromPlaintext(c.plain)), c.issue) << c.name;
}

TEST(HistoryRestore, BackupReplacesTheFileOnceThenThereIsNone)
{
    Dir d(true);
    ASSERT_TRUE(restoreHistoryBackup(d.file, d.backup).ok());
    EXPECT_EQ(readBytes(d.file), *d.oldBackup);
    // A restore moves the backup instead of copying it, so it works once. The second call has to
    // report this and leave the restored file alone.
    EXPECT_FALSE(fs::exists(d.backup));

    const auto again = restoreHistoryBackup(d.file, d.backup);
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.error().message, kNoBackupText);
    EXPECT_EQ(readBytes(d.file), *d.oldBackup);

    // Without a history file the backup still comes back.
    TempDir tmp;
    // "kept" is not an encrypted history. The restore puts the bytes back as they are, without
    // asking whether they can be read.
    writeBytes(tmp / "开奖记录.Hst.bak", "kept");
    ASSERT_TRUE(restoreHistoryBackup(tmp / "开奖记录.Hst", tmp / "开奖记录.Hst.bak").ok());
    EXPECT_EQ(readBytes(tmp / "开奖记录.Hst"), "kept");
}

TEST(HistoryRestore, AFailedRenameLosesNeitherFile)
{
    // A directory with something in it where the history file must go.
    TempDir tmp;
    const fs::path file = tmp / "开奖记录.Hst";
    const fs::path backup = tmp / "开奖记录.Hst.bak";
    fs::create_directory(file);
    // A file cannot be renamed over a directory, and the entry inside also keeps the directory
    // from being removed as an empty one.
    writeBytes(file / "inside", "x");
    writeBytes(backup, "kept");
    const auto restored = restoreHistoryBackup(file, backup);
    ASSERT_FALSE(restored.ok());
    EXPECT_EQ(restored.error().message.rfind(kRestoreFailedText, 0), 0u);
    // The backup is still there after the failure, so the restore can be tried again.
    EXPECT_EQ(readBytes(backup), "kept");
    EXPECT_EQ(readBytes(file / "inside"), "x");
}

TEST(HistoryRestore, ABackupThatIsTheFileItselfIsNoBackup)
{
    // What a kill between the two steps of a save leaves: one file, two names.
    Dir d;
    // A rename between two names of the same file succeeds on POSIX without doing anything. A
    // restore that went by its result would report success, so this state has to be recognized
    // beforehand.
    fs::create_hard_link(d.file, d.backup);
    const auto restored = restoreHistoryBackup(d.file, d.backup);
    ASSERT_FALSE(restored.ok());
    EXPECT_EQ(restored.error().message, kSameFileBackupText);
    EXPECT_EQ(readBytes(d.file), d.oldFile);
    // Both names are still there and still mean the same file, so the refusal removed neither.
    EXPECT_TRUE(fs::equivalent(d.file, d.backup));

    // The next save gives the file a name of its own; the other one keeps
    // what the file held, as a backup made then would.
    std::vector<test::Draw> newer = test::smallHistory();
    newer.push_back({"2019003", "20190105", "01 02 03 04 05 06", "07", u"蛇", u"火"});
    const std::string body = test::historyBytes(newer);
    ASSERT_EQ(d.store(body).status, RefreshStatus::Stored);
    // Storing must put a new file under the name, not write into the old one: bytes written in
    // place would appear under the backup's name as well, and the old history would be lost.
    EXPECT_FALSE(fs::equivalent(d.file, d.backup));
    EXPECT_EQ(readBytes(d.file), body);
    EXPECT_EQ(readBytes(d.backup), d.oldFile);
    // Now that the two names stand for different files, the restore goes through.
    ASSERT_TRUE(restoreHistoryBackup(d.file, d.backup).ok());
    EXPECT_EQ(readBytes(d.file), d.oldFile);
    EXPECT_FALSE(fs::exists(d.backup));
}

TEST(HistoryLinks, RefreshAndRestoreThroughALinkChangeTheFileBehindIt)
{
    // The history lives in a synced folder; the program directory links to it.
    const test::HistoryDir synced(test::smallHistory());
    TempDir program;
    const fs::path real = synced.file();
    const fs::path link = program / "开奖记录.Hst";
    const fs::path backup = program / "开奖记录.Hst.bak";
    const std::string old = synced.bytes();
    // The program knows only the link; the bytes lie in the other directory.
    fs::create_symlink(real, link);
    std::vector<test::Draw> newer = test::smallHistory();
    newer.push_back({"2019003", "20190105", "01 02 03 04 05 06", "07", u"蛇", u"火"});
    const std::string body = test::historyBytes(newer);

    ASSERT_EQ(storeDownloadedHistory(body, link, backup, test::defaultKey()).status, RefreshStatus::Stored);
    // symlink_status looks at the link itself, without following it. A rename onto the link's own
    // path would have replaced it with a regular file and left the real history old.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_EQ(readBytes(real), body);
    // The backup has to be a file with its own bytes. A link to the real history would change
    // together with it.
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(backup)));
    EXPECT_EQ(readBytes(backup), old);

    // 恢复 puts the backup's content behind the link; the link stays.
    ASSERT_TRUE(restoreHistoryBackup(link, backup).ok());
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_EQ(fs::read_symlink(link), real);
    EXPECT_EQ(readBytes(real), old);
    // Asking for the link status also rules out a dangling link, which a plain exists() would
    // report as absent.
    EXPECT_FALSE(fs::exists(fs::symlink_status(backup)));
    // Neither directory keeps a temporary file, nor does a backup turn up beside the real history.
    EXPECT_EQ(namesIn(synced.path()), std::set<std::string>{"开奖记录.Hst"});
    EXPECT_EQ(namesIn(program.path()), std::set<std::string>{"开奖记录.Hst"});
}

TEST(HistoryLinks, RestoreAcrossFileSystemsCopiesAndLosesNeitherFile)
{
    // /dev/shm is another file system here: no rename reaches it.
    TempDir program;
    const fs::path shm = "/dev/shm";
    struct stat a {
    }, b{};
    // The test needs two devices. If either path cannot be examined, or both lie on the same one,
    // a rename would work and the copying would not be exercised.
    if (stat(shm.c_str(), &a) != 0 || stat(program.path().c_str(), &b) != 0 || a.st_dev == b.st_dev)
        GTEST_SKIP() << "no second file system";
    // The process id keeps runs that overlap from using the same name in this shared directory.
    const fs::path real = shm / ("numpick-restore-" + std::to_string(getpid()) + ".Hst");
    writeBytes(real, "newer");
    fs::create_symlink(real, program / "开奖记录.Hst");
    writeBytes(program / "开奖记录.Hst.bak", "older");
    const auto restored = restoreHistoryBackup(program / "开奖记录.Hst", program / "开奖记录.Hst.bak");
    // The message is evaluated only when the check fails, so error() is not called on a successful
    // result.
    EXPECT_TRUE(restored.ok()) << toUtf8(restored.error().message);
    EXPECT_EQ(readBytes(real), "older");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(program / "开奖记录.Hst")));
    // The backup goes away after a copy too, just as it does after a rename.
    EXPECT_FALSE(fs::exists(program / "开奖记录.Hst.bak"));
    // This file lies outside the temporary directory, so it is removed by hand. The checks above
    // are EXPECT and not ASSERT, so a failed one still gets here.
    fs::remove(real);
}
