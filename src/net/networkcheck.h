#pragma once
// Whether the machine is connected, asked at the moment of each action.
// Only a "disconnected" report counts as offline, and only while no network
// interface has an address: some platforms' reachability backends report
// their first answer for the whole run, so an "offline" that the interfaces
// contradict is stale and the request itself answers. Without a backend the
// machine is taken as connected.
#include <QUrl>

#include <functional>
#include <optional>

namespace numpick {

enum class Reachability { Unknown, Disconnected, Connected };

// What the platform says at one moment.
struct ConnectivityFacts {
    Reachability reported = Reachability::Unknown;
    bool interfaceWithAddress = false; // up, running, not loopback
};

bool connectedGiven(const ConnectivityFacts& facts);
bool isNetworkConnected();

// An address on this machine or the local network (localhost, loopback,
// the private and link-local ranges): it answers without the internet.
bool isLocalNetworkAddress(const QUrl& url);
// Whether a request to url is worth sending: the connectivity test, except
// for local-network addresses, where the request itself decides.
bool isConnectedFor(const QUrl& url);

// Tests fix the answer; std::nullopt asks the platform again.
void setNetworkConnectedForTesting(std::optional<bool> connected);
// Tests stand in for the platform's facts; an empty function restores it.
void setConnectivityFactsForTesting(std::function<ConnectivityFacts()> facts);

} // namespace numpick
