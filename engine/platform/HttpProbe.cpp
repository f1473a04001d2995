#include "engine/platform/HttpProbe.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <thread>

namespace engine {
namespace {

std::optional<NetworkReachability>& ReachabilityOverride() {
    static std::optional<NetworkReachability> value;
    return value;
}
std::mutex& ReachabilityMutex() {
    static std::mutex m;
    return m;
}

void EnsureCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t DiscardBody(char*, size_t size, size_t count, void*) { return size * count; }

HttpProbeResult RunHead(const std::string& url, int timeoutSeconds) {
    HttpProbeResult result;
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "the request could not be created";
        return result;
    }
    char errorText[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, DiscardBody);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    if (timeoutSeconds > 0) {
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(timeoutSeconds));
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(timeoutSeconds));
    }
    const CURLcode rc = curl_easy_perform(curl);
    if (rc == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        result.responded = true;
        result.status = status;
        if (status >= 400) result.error = "HTTP/1.1 " + std::to_string(status);
    } else {
        result.error = errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(rc));
    }
    curl_easy_cleanup(curl);
    return result;
}

}  // namespace

NetworkReachability Network::InternetReachability() {
    std::lock_guard lock(ReachabilityMutex());
    return ReachabilityOverride().value_or(NetworkReachability::ReachableViaLocalAreaNetwork);
}

void Network::SetReachabilityOverride(std::optional<NetworkReachability> reachability) {
    std::lock_guard lock(ReachabilityMutex());
    ReachabilityOverride() = reachability;
}

bool HttpProbe::IsProbeableUrl(const std::string& url) {
    const auto sep = url.find("://");
    if (sep == std::string::npos || sep + 3 >= url.size()) return false;
    std::string scheme = url.substr(0, sep);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme != "http" && scheme != "https") return false;
    const char first = url[sep + 3];
    return first != '/' && first != '?' && first != '#';
}

Task<HttpProbeResult> HttpProbe::HeadAsync(std::string url, int timeoutSeconds) {
    if (!IsProbeableUrl(url)) {
        HttpProbeResult refused;
        refused.error = "only http and https addresses are probed";
        return Task<HttpProbeResult>::FromResult(refused);
    }
    EnsureCurl();
    TaskCompletionSource<HttpProbeResult> tcs;
    Task<HttpProbeResult> task = tcs.GetTask();
    std::thread([tcs, url = std::move(url), timeoutSeconds]() mutable {
        tcs.TrySetResult(RunHead(url, timeoutSeconds));
    }).detach();
    return task;
}

}  // namespace engine
