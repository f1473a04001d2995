#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Tavek_Data {

// Local mirror of the mailbox state.
struct MailState {
    std::vector<std::string> ClaimedMailIds;
    std::vector<std::string> ReadMailIds;
    int64_t LastSyncTime = 0;

    bool operator==(const MailState&) const = default;
};

}  // namespace Tavek_Data
