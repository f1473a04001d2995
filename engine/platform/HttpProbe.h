#pragma once
#include <optional>
#include <string>

#include "engine/core/Task.h"

namespace engine {

// What the device reports about its connection before any request is sent.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Network {
public:
    // A desktop is taken as connected to a local network unless a test or the command line
    // says otherwise.
    static NetworkReachability InternetReachability();
    static void SetReachabilityOverride(std::optional<NetworkReachability> reachability);
};

// The answer of one HEAD request: whether a response came back, its status, and the transfer
// error text when none did (or when the status was an error).
struct HttpProbeResult {
    bool responded = false;
    long status = 0;
    std::string error;

    // A response with a status below 400.
    bool Succeeded() const { return responded && status > 0 && status < 400; }
};

// An HTTP HEAD request through libcurl on a worker thread. Only http and https addresses are
// sent; redirects are not followed; https certificates and host names are verified. The task
// completes on the worker and its continuations run on the main thread.
class HttpProbe {
public:
    static Task<HttpProbeResult> HeadAsync(std::string url, int timeoutSeconds);
    // Whether the address names the http or https scheme (case-insensitive) with a host.
    static bool IsProbeableUrl(const std::string& url);
};

}  // namespace engine
