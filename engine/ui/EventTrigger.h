/*
 * Lets code attach callbacks to pointer events without writing a handler class. Each handler
 * method passes its event type to Run, which calls the matching entries.
 */
#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

enum class EventTriggerType : int { PointerEnter = 0, PointerExit = 1, PointerDown = 2, PointerUp = 3, PointerClick = 4 };

// Runs the callbacks listed for the pointer events that reach its object, in list order.
class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
public:
    // An entry listens for clicks unless told otherwise, and one without a callback is skipped.
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        std::function<void(PointerEventData&)> callback;
    };
    // Several entries may name the same event; each of them runs.
    std::vector<Entry> triggers;

    void OnPointerEnter(PointerEventData& eventData) override { Run(EventTriggerType::PointerEnter, eventData); }
    void OnPointerExit(PointerEventData& eventData) override { Run(EventTriggerType::PointerExit, eventData); }
    void OnPointerDown(PointerEventData& eventData) override { Run(EventTriggerType::PointerDown, eventData); }
    void OnPointerUp(PointerEventData& eventData) override { Run(EventTriggerType::PointerUp, eventData); }
    void OnPointerClick(PointerEventData& eventData) override { Run(EventTriggerType::PointerClick, eventData); }

private:
    // A callback may change the list (or destroy the object): it runs over a copy.
    void Run(EventTriggerType type, PointerEventData& eventData) {
        // Entries added by a callback wait for the next event, and removed ones still run this
        // time.
        const std::vector<Entry> snapshot = triggers;
        const Ref<Component> self(this);
        for (const Entry& entry : snapshot) {
            // Checked before each entry: once a callback has destroyed this component, the rest
            // are dropped. Only locals are read from here on, not members.
            if (!self) return;
            if (entry.eventID == type && entry.callback) entry.callback(eventData);
        }
    }
};

}  // namespace engine
