/*
 * Holds the one replaceable locale source and creates the system one when a request finds none.
 */
#include "game/data/LocaleProvider.h"

#include "game/data/SystemLocaleProvider.h"

namespace DRUV_table::Locale {

namespace {
std::shared_ptr<ILocaleProvider>& Shared() {
    static std::shared_ptr<ILocaleProvider> provider;
    return provider;
}
}  // namespace

ILocaleProvider& LocaleProvider::SharedInstance() {
    if (!Shared()) Shared() = std::make_shared<SystemLocaleProvider>();
    return *Shared();
}

void LocaleProvider::SetSharedInstance(std::shared_ptr<ILocaleProvider> provider) {
    // Drops this slot's share of the old provider, so do not keep references from SharedInstance()
    // across this call.
    Shared() = std::move(provider);
}

}  // namespace DRUV_table::Locale
