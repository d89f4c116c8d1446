// numpick-cli history refresh [--url URL] FILE.Hst: the whole history file
// from the data server, stored when it is a whole history neither older nor
// shorter than FILE.Hst.
#include "cli/history.h"
#include "history/refresh.h"
#include "lottery/list.h"
#include "net/blockingfetch.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/text.h"

#include <memory>

namespace numpick::cli {
namespace {

using namespace numpick::history;

// The address of the history data server's file from the program
// directory's settings file: 服务器/网站 for the first lottery, a further
// one's own site and path.
int defaultRefreshUrl(Context& ctx, std::u16string& url)
{
    auto defaults = ctx.lotteryDefaults();
    if (!defaults)
        return ctx.failure(defaults.error().message);
    const lottery::LotterySource& source = defaults->source;
    if (!defaults->first && !source.hasAddress())
        return ctx.failure(lottery::sourceMissingText(defaults->name));
    if (source.site.find_first_not_of(u" \t") == std::u16string::npos)
        return ctx.failure(kSiteMissingText);
    const SiteAddress address = siteAddress(source.site, source.path);
    if (!address.error.empty())
        return ctx.failure(address.error);
    url = address.url;
    return 0;
}

struct RefreshOptions {
    std::string url;
    PasswordOption password;
    std::string file;
};

int refresh(Context& ctx, const RefreshOptions& o)
{
    // The file is replaced in place with a backup beside it: there is no
    // such thing for standard input or output.
    if (o.file == "-")
        return ctx.usageError("history refresh updates a file in place and cannot take - for it");
    const std::string key = o.password.key(ctx);
    std::u16string url;
    if (!o.url.empty())
        url = fromUtf8(o.url);
    else if (int rc = defaultRefreshUrl(ctx, url))
        return rc;

    const BlockingFetch fetched = fetchBlocking(url, 15000, true, kRefreshDeadlineMs);
    if (fetched.status == FetchStatus::NotConnected)
        return ctx.failure(kNotConnectedText);
    if (fetched.status != FetchStatus::Ok)
        return ctx.failure(std::u16string(kUnreadableText) + u"\n" + fetched.error);

    const auto file = pathFromSystemText(o.file);
    const RefreshOutcome stored = storeDownloadedHistory(fetched.body, file, backupOf(file), key);
    if (stored.status != RefreshStatus::Stored && stored.status != RefreshStatus::UpToDate)
        return ctx.failure(stored.message);
    const std::string newest(lastWellFormedIssue(stored.history));
    size_t draws = 0;
    for (const DrawRecord& r : stored.history.records())
        draws += r.isWellFormed() ? 1 : 0;
    const std::u16string summary =
        u" 最新一期 " + fromUtf8(newest) + u"，共 " + decimal(static_cast<long long>(draws)) + u" 期。\n";
    return ctx.print(refreshedText(stored) + summary);
}

} // namespace

Runner declareHistoryRefresh(CLI::App& app)
{
    auto o = std::make_shared<RefreshOptions>();
    app.add_option("--url", o->url,
                   "the file's full address (default the setting 服务器/网站 + /soft/kaijiangjilu.txt; with --lottery "
                   "彩种:NAME/网站 + 彩种:NAME/路径)")
        ->type_name("URL");
    o->password.add(app);
    addHistoryFile(app, o->file,
                   "the history file to update; the old one is kept as FILE.Hst.bak when there is no backup yet");
    return [o](Context& ctx) { return refresh(ctx, *o); };
}

} // namespace numpick::cli
