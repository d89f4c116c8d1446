/*
 * Ties each page to its button, type, maker and hand-offs, and answers index questions by walking
 * the rows. The rows with a caption form the front of the table, so button index and page index
 * are the same number there. A page without a button can name another page's type, and the lookup
 * follows that type to the button to press.
 */
#include "shell/ui/pagetable.h"

#include "analysis/ui/analysispage.h"
#include "bets/ui/betspage.h"
#include "bets/ui/ledgerpage.h"
#include "catalogue/ui/referencepage.h"
#include "forecast/ui/forecastpage.h"
#include "help/ui/helppage.h"
#include "history/ui/historypage.h"
#include "live/ui/livepage.h"
#include "memo/ui/memopage.h"
#include "picking/ui/pickingpage.h"
#include "settings/ui/settingspage.h"
#include "stats/ui/statspage.h"
#include "update/ui/updatepage.h"

#include <iterator>

namespace numpick {
namespace {

template <class P> Page* make(AppShell& shell)
{
    return new P(shell);
}

Page* makeLive(AppShell& shell)
{
    auto* live = new LivePage(shell);
    // The table's make pointer is called with the shell alone, so this extra call after
    // construction needs a maker of its own.
    live->fillAddresses();
    return live;
}

const PageRow kPages[] = {
    {u"首页", NavIcon::Home, &PickingPage::staticMetaObject, make<PickingPage>, {HandOff::ShowInPanel}},
    {u"统计器", NavIcon::Stats, &StatsPage::staticMetaObject, make<StatsPage>, {HandOff::CountInStatistics}},
    {u"分析预测", NavIcon::Forecast, &ForecastPage::staticMetaObject, make<ForecastPage>, {}},
    {u"开奖直播", NavIcon::Live, &LivePage::staticMetaObject, makeLive, {}},
    {u"备忘录", NavIcon::Memo, &MemoPage::staticMetaObject, make<MemoPage>, {HandOff::AppendToMemo}, true},
    {u"开奖记录",
     NavIcon::History,
     &history::HistoryPage::staticMetaObject,
     make<history::HistoryPage>,
     {HandOff::ShowHistory},
     true},
    {u"号码属性", NavIcon::Reference, &ReferencePage::staticMetaObject, make<ReferencePage>, {}},
    {u"软件设置", NavIcon::Settings, &SettingsPage::staticMetaObject, make<SettingsPage>, {}},
    {u"帮助", NavIcon::Help, &HelpPage::staticMetaObject, make<HelpPage>, {}},
    {u"", NavIcon::None, &UpdatePage::staticMetaObject, make<UpdatePage>, {}},
    {u"",
     NavIcon::None,
     &analysis::AnalysisPage::staticMetaObject,
     make<analysis::AnalysisPage>,
     {HandOff::ShowAnalysis},
     true,
     &history::HistoryPage::staticMetaObject},
    {u"",
     NavIcon::None,
     &bets::BetsPage::staticMetaObject,
     make<bets::BetsPage>,
     {HandOff::AddBets, HandOff::ShowBets},
     true,
     &history::HistoryPage::staticMetaObject},
    {u"",
     NavIcon::None,
     &bets::LedgerPage::staticMetaObject,
     make<bets::LedgerPage>,
     {HandOff::ShowLedger},
     true,
     &history::HistoryPage::staticMetaObject},
};

} // namespace

std::span<const PageRow> pageTable()
{
    return kPages;
}

int navigationCount()
{
    // Counting stops at the first empty caption, here after nine rows, so a captioned row placed
    // further down would get no button.
    int n = 0;
    while (n < int(std::size(kPages)) && !kPages[size_t(n)].caption.empty())
        ++n;
    return n;
}

int navigationButtonOf(int index)
{
    if (index < 0 || index >= int(std::size(kPages)))
        return -1;
    if (index < navigationCount())
        return index;
    const QMetaObject* under = kPages[size_t(index)].under;
    // Row 10 names the history page in row 5, so it gives 5; row 9 names none and gives -1. A
    // named type that is not in the table also ends as -1, through the range check. Rows must not
    // name each other in a circle, or this would recurse without end.
    return under ? navigationButtonOf(pageIndexOf(*under)) : -1;
}

int pageIndexOf(const QMetaObject& type)
{
    // Types match by the address of their meta-object, so a subclass of a listed page is not
    // found.
    for (size_t i = 0; i < std::size(kPages); ++i)
        if (kPages[i].type == &type)
            return int(i);
    return -1;
}

} // namespace numpick
