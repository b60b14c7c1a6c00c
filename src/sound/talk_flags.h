// Flags of the talk task and the scheduler's guards, shared between the
// window thread and the talk and voice pack threads: written by one side,
// polled by the other, hence atomic.
#pragma once

#include <atomic>

namespace tw {

struct TalkFlags {
    std::atomic<bool> talkBusy{false};
    std::atomic<bool> chiming{false};
    std::atomic<bool> chimedThisHour{false};
    std::atomic<bool> talkedThisSlot{false};
    std::atomic<bool> voiceLoaded{false};
    std::atomic<bool> resourceCacheReady{false};
    std::atomic<bool> stopping{false}; // the plugin stops: no debugger box opens
};

} // namespace tw
