#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/online/MailData.h"

namespace engine {
class Image;
class SpriteAtlas;
}  // namespace engine
namespace DRUV_table::Localization {
class BaseTextFont;
}
namespace DRUV_UI {
class UIButton;
}

namespace Game::Mail {

// One row of the mailbox: title in the current language, creation date, done icon.
class MailItemSlot : public engine::Component {
public:
    static constexpr const char* AtlasName = "default_Icon_Atlas";
    static constexpr const char* IconDone = "btn_icon_mail_read";
    static constexpr const char* IconNew = "btn_icon_mail";

    engine::Ref<DRUV_table::Localization::BaseTextFont> _titleText;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _dateText;
    engine::Ref<engine::Image> _statusIcon;
    engine::Ref<DRUV_UI::UIButton> _slotButton;

    void SetData(const MailData& mail, bool isClaimed);
    void OnSlotClicked();
    static void LoadAtlasIfNeeded();
    static const std::shared_ptr<engine::SpriteAtlas>& DefaultAtlas() { return _defaultUIAtlas; }
    // "yyyy.MM.dd" of the UTC date of a Unix time in seconds; a time before 0001-01-01 or
    // after 9999-12-31 shows that date.
    static std::string FormatDate(int64_t unixSeconds);
    static constexpr int64_t EarliestDateSeconds = -62135596800;  // 0001-01-01T00:00:00Z
    static constexpr int64_t LatestDateSeconds = 253402300799;    // 9999-12-31T23:59:59Z

    const MailData& Mail() const { return _mailData; }
    bool IsClaimed() const { return _isClaimed; }

private:
    static inline std::shared_ptr<engine::SpriteAtlas> _defaultUIAtlas;
    MailData _mailData;
    bool _isClaimed = false;
    uint64_t _clickToken = 0;
};

}  // namespace Game::Mail
