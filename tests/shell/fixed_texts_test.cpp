// The texts the program's design fixes, written out here as the user reads
// them. Every test elsewhere may compare with the program's own constants;
// this table pins those constants to the words, so changing a text in the
// program, or here, turns the suite red.
#include "analysis/backtest.h"
#include "catalogue/tips.h"
#include "history/historyfile.h"
#include "history/refresh.h"
#include "memo/memo.h"
#include "picking/report.h"
#include "platform/appinfo.h"
#include "platform/ini.h"
#include "platform/settingkeys.h"
#include "platform/text.h"

#include <gtest/gtest.h>

namespace numpick {
namespace {

// Both texts are views, which own no characters, so whatever a row points at has to outlive the
// table. String literals do, as they last for the whole run.
struct Fixed {
    // Printed when a row fails. The loop reports the same source line for each row, so this is
    // what tells one failure from another.
    const char* name;
    std::u16string_view program;
    // Typed out as a literal. Building it from the program's constant would make the row compare a
    // text with itself.
    std::u16string_view words;
};

// One loop checks the whole table with EXPECT_EQ rather than ASSERT_EQ, so a mismatch does not
// stop the run and one pass lists each text that differs.
TEST(FixedTexts, AreTheDesignsWords)
{
    // Characters that look alike count as different: the memo hint ends in the full-width ＾_＾
    // while the refresh text ends in the ASCII ^_^, and the tip footer holds a full-width space.
    // Adjacent literals are joined with nothing between them, so in the query tip a piece ending
    // in "<" and the next one starting with "br>" form a single <br>. Spaces at a piece's edge are
    // part of the text too.
    const Fixed texts[] = {
        {"window title", kWindowTitle, u"墨川选号助理2019"},
        {"title bar", kTitleBarText, u"墨川选号助理2019 build 20190205"},
        {"history file", kHistoryFileName, u"开奖记录.Hst"},
        {"history backup", kHistoryBackupName, u"开奖记录.Hst.bak"},
        {"memo file", kMemoFileName, u"备忘录.txt"},
        {"true", kTrue, u"真"},
        {"false", kFalse, u"假"},
        {"history password", history::kDefaultHistoryPassword, u"松◎竹◎梅◇兰○菊※桂＃荷○7305△"},
        {"unrecognised history", history::kUnrecognisedHistory, u"开奖记录文件无法识别，请检查文件或密码。"},
        {"not connected", history::kNotConnectedText, u"未与互联网连接！@_@ 请检查网络连接！"},
        {"checking", history::kCheckingText, u"正在检查开奖记录，请耐心等待。。。"},
        {"unreadable", history::kUnreadableText, u"读取开奖记录失败！@_@ 请重新更新或检查网络连接！"},
        {"up to date", history::kUpToDateText, u"开奖记录是最新的！"},
        {"refreshed", history::kRefreshedText, u"更新开奖记录成功！^_^"},
        {"no backup", history::kNoBackupText, u"找不到备份文件！@_@ 恢复失败！"},
        {"restoring", history::kRestoringText, u"正在恢复上一次备份的开奖记录，请耐心等待几分钟。。。"},
        {"restored", history::kRestoredText, u"恢复到上一次备份成功！^_^"},
        {"incomplete download", history::kIncompleteText, u"下载的开奖记录不完整，原有的开奖记录保持不变。"},
        {"older download", history::kOlderText, u"服务器上的开奖记录比本机的旧，原有的开奖记录保持不变。"},
        {"restore failed", history::kRestoreFailedText, u"恢复失败！@_@ 原有的开奖记录保持不变。"},
        {"site missing", kSiteMissingText, u"尚未设置数据网站：请在“软件设置”页填写“数据网站”。"},
        {"memo saved", kMemoSavedHint, u"保存备忘录内容到文件成功！＾_＾"},
        {"memo not saved", kMemoSaveFailedHint, u"保存备忘录内容到文件失败！@_@ 请重新进行保存！"},
        {"memo question title", kMemoPromptTitle, u"提醒"},
        {"memo question", kMemoPromptText, u"挑码结果已经复制到剪贴板，是否保存到备忘录？"},
        {"tip footer", kTipFooter, u"墨川选号助理2019　官方网站：见“软件设置”中的网站地址"},
        {"backtest cancelled", analysis::kBacktestCancelled, u"回测已取消。"},
        {"backtest without draws", analysis::kBacktestNoDraws, u"开奖记录不足两期，没有可以回测的期数。"},
        {"add-to-statistics tip", kHistoryAddToStatsTip,
         u"查询平码或特码同时显示下一期时，<br>"
         u"才会把所查询到下一期相对应的数据加入统计（加入统计前会把统计数据清空）。<br>"
         u"查询完毕后，请到【统计器】查看。"},
        {"detailed history tip", kDetailedHistoryTip,
         u"开奖记录增加显示项目：总和、特头、特尾、特合、特单双、特大小、特波色、特合单双、特合大小、特尾大小、家野。"},
        {"bracket filter tip", kBracketFilterTip,
         u"统计时，支持过滤括号内容。支持14种括号类型：【】（）〔〕()[]{}<>《》〖〗〈〉［］｛｝「」『』。"},
        {"query tip", kHistoryQueryTip,
         u"此处可以查询往期平码、特码、期数、日期、年份：<br><br><br>(1)."
         u"查询平码：输入四位数数据，即可查询落球序6个平码开某号的数据。<br>"
         u"              如‘p106’表示查询第1个平码是开06号的往期数据；<br>                "
         u"‘p518’表示查询第5个平码是开18号的往期数据；<br>"
         u"              "
         u"注：p为小写字母，p1为第1平码，p2为第2平码，以此类推。<br><br>(2).查询特码：输入两位数特码，如‘08’；<br><br>"
         u"(3).查询期数：输入三位数期数，如‘018、118’；<br><br>(4).查询日期：输入四位数日期，如1月8日输入‘0108’；<br><"
         u"br>"
         u"(5).查询年份：输入四位数年份，如‘1988、2014’。<br><br>"},
    };
    // Both sides go through the same conversion to UTF-8. The comparison is then between narrow
    // strings, which gtest prints as text when they differ.
    for (const Fixed& t : texts)
        EXPECT_EQ(toUtf8(t.program), toUtf8(t.words)) << t.name;
}

} // namespace
} // namespace numpick
