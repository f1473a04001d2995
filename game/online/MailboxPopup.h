/*
 * Declares the mailbox popup, which tracks the rows it created and the language they were built
 * in.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/uikit/UIPopupBase.h"

namespace engine {
class GameObject;
class Transform;
struct Template;
}  // namespace engine

namespace Game::Mail {

class MailItemSlot;

// The mailbox "UI_Mail": one row per visible mail, oldest first; every showing syncs first.
class MailboxPopup : public DRUV_UI::UIPopupBase {
public:
    engine::Ref<engine::Transform> _mailSlotContainer;
    // Not owned; while it is null, no rows are created.
    const engine::Template* _mailSlotTemplate = nullptr;
    engine::Ref<engine::GameObject> _emptyMessage;

    void OnEnable() override;
    void OnDisable() override;
    void LoadMails();
    // Rebuilds from the manager's cache without asking the cloud, unlike LoadMails.
    void RefreshMails();
    void OnLanguageChanged(const std::string& newLanguage);
    const std::vector<engine::Ref<MailItemSlot>>& ActiveSlots() const { return _activeSlots; }

private:
    void CreateMailSlot(const struct MailData& mail, bool isClaimed);
    void ClearSlots();

    std::vector<engine::Ref<MailItemSlot>> _activeSlots;
    // Identifies the language subscription between OnEnable and OnDisable; 0 when there is none.
    uint64_t _languageToken = 0;
    std::string _builtLanguage;
};

}  // namespace Game::Mail
