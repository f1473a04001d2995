/*
 * Sends log messages to stderr and to registered sinks, and offers a capture object that records
 * them for later questions. The level functions all end in Write, which builds one entry and
 * passes it on under the state's mutex. LogCapture is itself a sink: it registers on construction,
 * stores entries under its own mutex and unregisters on destruction.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <set>
#include <utility>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    bool console = true;
    LogLevel consoleMin = LogLevel::Info;
    std::set<std::string, std::less<>> warnedKeys;  // under its own lock: sinks may log
    std::mutex warnedMutex;
};

LogState& Logs() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return "?";
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::WarningOnce(std::string_view key, std::string_view message) {
    LogState& s = Logs();
    {
        std::lock_guard lock(s.warnedMutex);
        // The insertion doubles as the test: it reports false when the key is already known. Only
        // the key counts, so a second message under the same key is dropped even if its text
        // differs.
        if (!s.warnedKeys.emplace(key).second) return;
    }
    Write(LogLevel::Warning, message);
}

void Log::ForgetWarningsOnce() {
    LogState& s = Logs();
    std::lock_guard lock(s.warnedMutex);
    s.warnedKeys.clear();
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = Logs();
    // The copy gives sinks a string of their own to read and gives the console the terminating
    // zero that a string_view need not have.
    const LogEntry entry{level, std::string(message)};
    std::lock_guard lock(s.mutex);
    // The switch and the minimum level affect the console alone; sinks get every entry.
    if (s.console && level >= s.consoleMin) {
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), entry.message.c_str());
    }
    for (auto& [id, sink] : s.sinks) sink(entry);
}

int Log::AddSink(Sink sink) {
    LogState& s = Logs();
    std::lock_guard lock(s.mutex);
    // Ids start at 1 and are not handed out again after a removal, so an old id cannot remove a
    // newer sink.
    const int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

// Waits for a Write in progress on another thread, so once this returns the sink is no longer
// called. An unknown id removes nothing.
void Log::RemoveSink(int id) {
    LogState& s = Logs();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const auto& p) { return p.first == id; });
}

void Log::SetConsoleEnabled(bool enabled) {
    LogState& s = Logs();
    std::lock_guard lock(s.mutex);
    s.console = enabled;
}

void Log::SetConsoleMinLevel(LogLevel level) {
    LogState& s = Logs();
    std::lock_guard lock(s.mutex);
    s.consoleMin = level;
}

LogCapture::LogCapture() {
    // The sink keeps a pointer to this object, so the capture must stay at its address while
    // registered.
    sinkId_ = Log::AddSink([this](const LogEntry& e) {
        std::lock_guard lock(mutex_);
        entries_.push_back(e);
    });
}

// Unregistering comes first, while the members the sink uses still exist.
LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

// Returns a copy, so the caller can read it while other threads go on logging.
std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

// Takes no lock here, since CountContaining does.
bool LogCapture::Contains(std::string_view fragment) const { return CountContaining(fragment) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (const auto& e : entries_)
        if (e.level == level && e.message.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& e : entries_) n += e.level == level ? 1 : 0;
    return n;
}

// Counts entries, not occurrences: a message that holds the fragment twice adds 1. An empty
// fragment matches every entry.
int LogCapture::CountContaining(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& e : entries_) n += e.message.find(fragment) != std::string::npos ? 1 : 0;
    return n;
}

// Forgets what was recorded but stays registered, so later messages are still captured.
void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace engine
