/*
 * Decides whether a request is worth sending. isConnectedFor first looks at the URL's host, and a
 * local address settles the answer without any connectivity test. Other hosts go to
 * isNetworkConnected, which takes a fixed override first, then the facts from a test function or
 * the platform, and leaves the verdict to connectedGiven. The two test hooks are process-wide and
 * stay in force until set again; they have no lock.
 */
#include "net/networkcheck.h"

#include <QHostAddress>
#include <QNetworkInformation>
#include <QNetworkInterface>

#include <utility>

namespace numpick {

namespace {
std::optional<bool> g_override;
std::function<ConnectivityFacts()> g_facts;

bool interfaceWithAddress()
{
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        const auto flags = i.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning) ||
            (flags & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& e : i.addressEntries())
            if (!e.ip().isLoopback() && !e.ip().isLinkLocal())
                return true;
    }
    return false;
}

ConnectivityFacts platformFacts()
{
    ConnectivityFacts facts;
    // The backend is looked for once; a missing one is no error.
    static const bool loaded = QNetworkInformation::instance() ||
                               QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    QNetworkInformation* info = loaded ? QNetworkInformation::instance() : nullptr;
    if (info) {
        switch (info->reachability()) {
        case QNetworkInformation::Reachability::Disconnected:
            facts.reported = Reachability::Disconnected;
            // Only then is it worth asking the interfaces.
            facts.interfaceWithAddress = interfaceWithAddress();
            break;
        // Leaves reported at Unknown, which connectedGiven counts as connected.
        case QNetworkInformation::Reachability::Unknown:
            break;
        // Local, Site and Online all land here, so reaching only the local network also counts as
        // connected.
        default:
            facts.reported = Reachability::Connected;
            break;
        }
    }
    return facts;
}
} // namespace

void setNetworkConnectedForTesting(std::optional<bool> connected)
{
    g_override = connected;
}

void setConnectivityFactsForTesting(std::function<ConnectivityFacts()> facts)
{
    g_facts = std::move(facts);
}

bool connectedGiven(const ConnectivityFacts& facts)
{
    return facts.reported != Reachability::Disconnected || facts.interfaceWithAddress;
}

bool isNetworkConnected()
{
    if (g_override)
        return *g_override;
    return connectedGiven(g_facts ? g_facts() : platformFacts());
}

bool isLocalNetworkAddress(const QUrl& url)
{
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    // Host names end here as not local: QHostAddress parses literals and never looks a name up.
    if (address.isNull())
        return false;
    if (address.isLoopback() || address.isLinkLocal() || address.isUniqueLocalUnicast() || address.isSiteLocal())
        return true;
    for (const auto& [network, bits] : {std::pair{"10.0.0.0", 8}, {"172.16.0.0", 12}, {"192.168.0.0", 16}})
        if (address.isInSubnet(QHostAddress(QLatin1String(network)), bits))
            return true;
    return false;
}

bool isConnectedFor(const QUrl& url)
{
    return isLocalNetworkAddress(url) || isNetworkConnected();
}

} // namespace numpick
