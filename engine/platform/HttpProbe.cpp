/*
 * Sends HEAD requests through a libcurl that is opened at run time, and keeps the reachability
 * value that callers can override. A request passes the address check, then makes sure the library
 * is loaded, and only then starts a detached thread that runs the blocking transfer and completes
 * the task. A refused address or a failed load comes back as an already completed task with an
 * error text. Reachability is separate from this path: it is a stored value under a mutex, and no
 * request consults it.
 */
#include "engine/platform/HttpProbe.h"

#include <curl/curl.h>
#include <dlfcn.h>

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

// libcurl (the shared object Debian ships) and its TLS and protocol libraries are loaded with the
// first request, not with the program.
constexpr const char* kCurlLibrary = "libcurl.so.4";

// Looks up one symbol and casts it to the type of the pointer it fills; false means the library
// lacks that name.
template <class F>
bool Bind(void* lib, F& fn, const char* name) {
    fn = reinterpret_cast<F>(dlsym(lib, name));
    return fn != nullptr;
}

// The libcurl entry points used here. Their types come from the curl header through decltype,
// which names the functions without linking to them.
struct CurlApi {
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_perform) easy_perform = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;

    // The && chain stops at the first missing symbol and leaves the later pointers null, so the
    // table is usable only when this returns true.
    bool Load(void* lib) {
        return Bind(lib, global_init, "curl_global_init") && Bind(lib, easy_init, "curl_easy_init") &&
               Bind(lib, easy_setopt, "curl_easy_setopt") && Bind(lib, easy_perform, "curl_easy_perform") &&
               Bind(lib, easy_getinfo, "curl_easy_getinfo") && Bind(lib, easy_strerror, "curl_easy_strerror") &&
               Bind(lib, easy_cleanup, "curl_easy_cleanup");
    }
};

struct LoadedCurl {
    const CurlApi* api = nullptr;
    std::string error;  // why there is none
};

// Loads and initialises libcurl once; later calls give the same answer.
const LoadedCurl& EnsureCurl() {
    // A function-local static is initialised once even when several threads arrive together. A
    // failure is kept as well, so a library that could not be loaded is not tried again in this
    // process.
    static const LoadedCurl loaded = [] {
        LoadedCurl out;
        void* lib = dlopen(kCurlLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            const char* why = dlerror();
            out.error = std::string("the HTTP client could not be loaded: ") + (why ? why : kCurlLibrary);
            return out;
        }
        // Static because the returned pointer and the detached workers use it after this lambda
        // ends. The library handle stays open on success for the same reason: closing it would
        // leave these pointers dangling.
        static CurlApi api;
        if (!api.Load(lib)) {
            out.error = std::string("the HTTP client could not be loaded: ") + kCurlLibrary + " lacks a function";
            dlclose(lib);
            return out;
        }
        // Must come before any easy handle is created; running inside the static initialiser keeps
        // it to one call.
        api.global_init(CURL_GLOBAL_DEFAULT);
        out.api = &api;
        return out;
    }();
    return loaded;
}

// Reports every byte as consumed, because libcurl aborts a transfer when the callback returns a
// different count.
size_t DiscardBody(char*, size_t size, size_t count, void*) { return size * count; }

HttpProbeResult RunHead(const CurlApi& api, const std::string& url, int timeoutSeconds) {
    HttpProbeResult result;
    CURL* curl = api.easy_init();
    if (!curl) {
        result.error = "the request could not be created";
        return result;
    }
    // libcurl writes into this buffer during the transfer, so it has to outlive easy_perform.
    char errorText[CURL_ERROR_SIZE] = {0};
    api.easy_setopt(curl, CURLOPT_URL, url.c_str());
    api.easy_setopt(curl, CURLOPT_NOBODY, 1L);
    api.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    api.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    api.easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    api.easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    api.easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for timeouts, which would be unsuitable on a worker thread.
    api.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    api.easy_setopt(curl, CURLOPT_WRITEFUNCTION, DiscardBody);
    api.easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    // Zero or a negative value leaves libcurl's own time limits in place.
    if (timeoutSeconds > 0) {
        api.easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(timeoutSeconds));
        api.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(timeoutSeconds));
    }
    const CURLcode rc = api.easy_perform(curl);
    // CURLE_OK means a response arrived, not that it was a good one: a 404 sets responded to true
    // and error to "HTTP/1.1 404".
    if (rc == CURLE_OK) {
        long status = 0;
        api.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        result.responded = true;
        result.status = status;
        if (status >= 400) result.error = "HTTP/1.1 " + std::to_string(status);
    } else {
        // The buffer stays empty when libcurl has no detail to add; the general text for the code
        // is used then.
        result.error = errorText[0] ? std::string(errorText) : std::string(api.easy_strerror(rc));
    }
    api.easy_cleanup(curl);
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
    const LoadedCurl& curl = EnsureCurl();
    if (!curl.api) {
        HttpProbeResult failed;
        failed.error = curl.error;
        return Task<HttpProbeResult>::FromResult(failed);
    }
    TaskCompletionSource<HttpProbeResult> tcs;
    Task<HttpProbeResult> task = tcs.GetTask();
    // The thread is detached, so it owns its copies of the completion source and the address and
    // borrows nothing from this call except the static function table.
    std::thread([tcs, api = curl.api, url = std::move(url), timeoutSeconds]() mutable {
        tcs.TrySetResult(RunHead(*api, url, timeoutSeconds));
    }).detach();
    return task;
}

}  // namespace engine
