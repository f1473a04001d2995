/*
 * Fills one mailbox row from a mail and opens the mail's detail when the row is clicked. SetData
 * keeps a copy of the mail, writes title and date, picks the icon and rewires the button; a click
 * hands that copy to MailManager. The icons come from one static atlas that the rows share.
 */
#include "game/online/MailItemSlot.h"

#include <algorithm>
#include <cstdio>

#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Image.h"
#include "game/data/BaseTextFont.h"
#include "game/data/CommonPreset.h"
#include "game/data/DLocalization.h"
#include "game/online/MailManager.h"
#include "game/online/OnlineArt.h"
#include "game/online/OnlineUi.h"
#include "game/uikit/UIAtlasUtil.h"
#include "game/uikit/UIButton.h"

namespace Game::Mail {

std::string MailItemSlot::FormatDate(int64_t unixSeconds) {
    // A date-time holds the years 1 to 9999: a time outside shows the nearest end.
    unixSeconds = std::clamp(unixSeconds, EarliestDateSeconds, LatestDateSeconds);
    // Days since 1970-01-01 to a civil date (proleptic Gregorian).
    int64_t days = unixSeconds / 86400;
    // Division truncates toward zero, so a negative time with a remainder needs one day less: -1
    // gives day 0, then -1, which is 1969.12.31.
    if (unixSeconds % 86400 < 0) --days;
    // Day 0 becomes 0000-03-01. Years that start in March put the leap day last: 951782400 is day
    // 11016, here 730484, so era 4, doe 146096, yoe 399, doy 365, mp 11, and the result is
    // 2000.02.29.
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t doe = days - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    char buf[80];
    std::snprintf(buf, sizeof(buf), "%04lld.%02lld.%02lld", static_cast<long long>(year), static_cast<long long>(month),
                  static_cast<long long>(day));
    return buf;
}

void MailItemSlot::LoadAtlasIfNeeded() {
    // A failed load leaves the pointer null, so the next row tries again.
    if (_defaultUIAtlas) return;
    _defaultUIAtlas = engine::SpriteAtlas::Load(DRUV_Data::CommonPreset::Format("SpriteAtlas/{0}", AtlasName));
    // Without packaged art the atlas stands in for every name; give it the two mail icons.
    if (_defaultUIAtlas && _defaultUIAtlas->isPlaceholder()) {
        _defaultUIAtlas->Add(Game::Online::OnlineArt::MailIcon(IconNew, false));
        _defaultUIAtlas->Add(Game::Online::OnlineArt::MailIcon(IconDone, true));
    }
}

void MailItemSlot::SetData(const MailData& mail, bool isClaimed) {
    _mailData = mail;
    _isClaimed = isClaimed;
    const std::string code = DRUV_table::Locale::DLocalization::CurrentLanguage();
    if (auto* title = _titleText.get()) {
        Game::Online::OnlineUi::ShowPlainText(title, mail.GetLocalizedTitle(code));
        title->SetFont(code);
    }
    if (auto* date = _dateText.get()) {
        date->SetDisplayText(FormatDate(mail.createdAt.seconds));
        date->SetFont(code);
    }
    LoadAtlasIfNeeded();
    DRUV_UI::UIAtlasUtil::SetImageFromAtlas(_statusIcon.get(), _defaultUIAtlas, isClaimed ? IconDone : IconNew);
    if (auto* button = _slotButton.get()) {
        // A row filled a second time would otherwise open the detail twice per click.
        button->onClick.Clear();
        _clickToken = button->onClick.Add(this, [this] { OnSlotClicked(); });
    }
}

void MailItemSlot::OnSlotClicked() {
    if (auto* manager = MailManager::Instance()) manager->OpenMailDetail(&_mailData, _isClaimed);
}

}  // namespace Game::Mail
