#include "net/networkcheck.h"

#include <QNetworkInformation>

namespace numpick {

namespace {
std::optional<bool> g_override;
}

void setNetworkConnectedForTesting(std::optional<bool> connected)
{
    g_override = connected;
}

bool isNetworkConnected()
{
    if (g_override)
        return *g_override;
    // The backend is looked for once; a missing one is no error.
    static const bool loaded = QNetworkInformation::instance() ||
                               QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    if (!loaded)
        return true;
    QNetworkInformation* info = QNetworkInformation::instance();
    return !info || info->reachability() != QNetworkInformation::Reachability::Disconnected;
}

} // namespace numpick
