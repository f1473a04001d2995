/*
 * Shows the buff and skill icons of a hero, the tooltip that explains them, and the numbers
 * inserted into its descriptions. Binding an icon and setting its cover are separate steps: a bind
 * with data changes just the sprite, while a bind with null also resets the button. The format
 * helper produces the optional argument that Show can insert into a description. The tooltip keeps
 * one flag, _isShown, which decides how Hide behaves.
 */
#include "game/outgame/OutGameHeroSkillSlots.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringUtil.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/data/BaseTextFont.h"
#include "game/data/DLocalization.h"
#include "game/data/HeroData.h"
#include "game/data/SkillData.h"
#include "game/data/catalogs/soullink/SoulLinkEffectFormatCatalog.h"
#include "game/uikit/OutGameHeroSpriteHelper.h"
#include "game/uikit/UIButton.h"

namespace Game::OutGame::Popups {

using engine::StringUtil;

namespace {

void SetIcon(engine::Image* image, std::shared_ptr<engine::Sprite> sprite) {
    if (!image) return;
    // Must be read before the move on the next line, which leaves the local pointer empty.
    const bool has = sprite != nullptr;
    image->SetSprite(std::move(sprite));
    // An image without a sprite is disabled, so that no blank graphic is drawn.
    image->SetEnabled(has);
}

void SetCoverAndInteractable(DRUV_UI::UIButton* button, bool cover, bool interactable) {
    if (!button) return;
    button->SetCover(cover);
    button->SetInteractable(interactable);
}

// Folds missing and blank text into one case, so callers need a single test for absence.
std::optional<std::string> TrimmedOrNone(const std::optional<std::string>& text) {
    if (!text || StringUtil::IsNullOrWhiteSpace(*text)) return std::nullopt;
    return StringUtil::Trim(*text);
}

}  // namespace

// ---- buff slot ----

void OutGameHeroBuffSlotView::BindFromHeroBuff(const DRUV_table::Data::HeroData* hero) {
    if (!hero) {
        ClearBuffSlot();
        return;
    }
    // Cover and interactability are left as they were; ApplyBuffSlotState has to follow to show
    // whether the buff is owned.
    SetBuffSprite(OutGameHeroSpriteHelper::TryGetHeroAtlasSprite(hero, hero->IconBuffPath));
}

// An unowned buff stays interactable, so it can still be pressed while covered.
void OutGameHeroBuffSlotView::ApplyBuffSlotState(bool owned) { SetCoverAndInteractable(_button.get(), !owned, true); }

void OutGameHeroBuffSlotView::ClearBuffSlot() {
    SetBuffSprite(nullptr);
    SetCoverAndInteractable(_button.get(), false, true);
}

void OutGameHeroBuffSlotView::SetBuffSprite(std::shared_ptr<engine::Sprite> sprite) { SetIcon(_buffIconImage.get(), std::move(sprite)); }

// ---- skill slot ----

void OutGameHeroSkillSlotView::BindFromSkillData(const DRUV_table::Data::SkillData* skill) {
    if (!skill) {
        ClearSkillSlot();
        return;
    }
    SetSkillSprite(OutGameHeroSpriteHelper::TryGetSkillSprite(skill));
}

void OutGameHeroSkillSlotView::ApplySkillSlotCoverAndInteractable(bool cover, bool interactable) {
    SetCoverAndInteractable(_button.get(), cover, interactable);
}

// Returns the button to uncovered and interactable, so a lock set for an earlier skill does not
// carry over.
void OutGameHeroSkillSlotView::ClearSkillSlot() {
    SetSkillSprite(nullptr);
    SetCoverAndInteractable(_button.get(), false, true);
}

void OutGameHeroSkillSlotView::SetSkillSprite(std::shared_ptr<engine::Sprite> sprite) { SetIcon(_skillIconImage.get(), std::move(sprite)); }

// ---- tooltip ----

void OutGameHeroSkillBuffTooltipView::Awake() {
    if (!_animator) _animator = GetComponent<engine::AnimationPlayer>();
    // The tooltip appears while an icon is pressed, so its graphics must not catch the pointer in
    // the icon's place.
    for (engine::Graphic* graphic : gameObject()->GetComponentsInChildren<engine::Graphic>(true)) graphic->raycastTarget = false;
    PlayIdle();
}

// Does nothing when the animator is missing or inactive. Callers set _isShown themselves, so the
// flag can change without an animation being played.
void OutGameHeroSkillBuffTooltipView::PlayState(const char* state) {
    engine::AnimationPlayer* animator = _animator.get();
    if (animator && animator->isActiveAndEnabled()) animator->Play(state, 0, 0.0f);
}

void OutGameHeroSkillBuffTooltipView::PlayIdle() {
    _isShown = false;
    PlayState(AnimStateIdle);
}

// Blank keys count as missing. With one key missing its text is emptied, so nothing from the
// previous icon remains; with both missing the tooltip hides instead.
void OutGameHeroSkillBuffTooltipView::Show(const std::optional<std::string>& nameKey, const std::optional<std::string>& descriptionKey,
                                           const std::optional<std::string>& formatArgument) {
    if (!IsAlive()) return;
    const auto name = TrimmedOrNone(nameKey);
    const auto description = TrimmedOrNone(descriptionKey);
    if (!name && !description) {
        Hide();
        return;
    }
    const std::string language = DRUV_table::Locale::DLocalization::CurrentLanguage();
    if (auto* text = _nameText.get()) {
        if (name) text->SetText(*name);
        else text->SetDisplayText("");
        text->SetFont(language);
    }
    if (auto* text = _descriptionText.get()) {
        if (!description) {
            text->SetDisplayText("");
        } else {
            // The pattern is looked up just to see whether it holds a "{0}"; the text field still
            // receives the key. For argument "3", a pattern containing "{0}" gets "3", and one
            // without it gets an empty argument.
            const std::string pattern = DRUV_table::Locale::DLocalization::GetLanguageString(*description, language);
            const bool fill = formatArgument && !formatArgument->empty() && !pattern.empty() && pattern.find("{0}") != std::string::npos;
            text->SetDynamicText(*description, fill ? *formatArgument : std::string());
            text->SetFont(language);
        }
    }
    _isShown = true;
    PlayState(AnimStateShow);
}

void OutGameHeroSkillBuffTooltipView::Hide() {
    if (!IsAlive()) return;
    // A tooltip that is not shown goes straight to idle, so a repeated Hide does not replay the
    // hide animation.
    if (!_isShown) {
        PlayIdle();
        return;
    }
    _isShown = false;
    PlayState(AnimStateHide);
}

// ---- format arguments ----

bool OutGameHeroSkillBuffTooltipFormatHelper::TryGetBuffDescFormatArg(const DRUV_table::Data::HeroData* hero,
                                                                      std::optional<std::string>& text) {
    // Reset first, so a false return never leaves an argument from an earlier call in the output.
    text.reset();
    if (!hero || StringUtil::IsNullOrWhiteSpace(hero->StringId)) return false;
    std::string arg;
    const bool ok = Game::Catalogs::SoulLink::SoulLinkEffectFormatCatalog::TryGetFormatArg(StringUtil::Trim(hero->StringId), 1.0f, arg);
    if (ok) text = arg;
    return ok;
}

bool OutGameHeroSkillBuffTooltipFormatHelper::TryGetSkillDescFormatArg(const DRUV_table::Data::SkillData* skill,
                                                                       std::optional<std::string>& text) {
    text.reset();
    // A skill with a state and a StateCount of 3 gives "3"; a count of 0 or below gives no
    // argument.
    if (!skill || !skill->State || skill->StateCount <= 0) return false;
    text = std::to_string(skill->StateCount);
    return true;
}

}  // namespace Game::OutGame::Popups
