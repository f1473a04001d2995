/*
 * Recycles strings used for building text through a small stack guarded by a mutex. Ownership
 * moves out with GetStringBuilder and back with ReturnStringBuilder, so a builder is never in the
 * pool and in use at once.
 */
#include <mutex>
#include <vector>

#include "game/data/DLocalization.h"

namespace DRUV_table::Locale {
namespace {

struct StringBuilderPool {
    std::mutex lock;
    std::vector<std::unique_ptr<std::string>> stack;
};

StringBuilderPool& Pool() {
    static StringBuilderPool pool;
    return pool;
}

}  // namespace

std::unique_ptr<std::string> DLocalization::GetStringBuilder() {
    StringBuilderPool& pool = Pool();
    {
        std::lock_guard<std::mutex> guard(pool.lock);
        if (!pool.stack.empty()) {
            std::unique_ptr<std::string> builder = std::move(pool.stack.back());
            pool.stack.pop_back();
            builder->clear();
            return builder;
        }
    }
    // Reached after the lock is released, so allocation does not hold up other threads.
    return std::make_unique<std::string>();
}

void DLocalization::ReturnStringBuilder(std::unique_ptr<std::string> builder) {
    if (!builder) return;
    StringBuilderPool& pool = Pool();
    std::lock_guard<std::mutex> guard(pool.lock);
    // When the pool is full, the builder is simply destroyed with the parameter.
    if (pool.stack.size() < MaxPooledStringBuilders) pool.stack.push_back(std::move(builder));
}

}  // namespace DRUV_table::Locale
