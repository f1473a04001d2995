/*
 * Fills the hero and monster tooltips and plays their panel animations. Show resolves missing
 * references, writes the name, stats and skill rows, and ends in MarkShown, which sets the shown
 * flag and starts the show state; a null data or runtime pointer turns the call into Hide.
 * Localization keys and finished literals reach the texts by separate helpers, and both set the
 * font for the current language afterwards. PlayAnimation resolves references again before it
 * plays, so resolving must stay repeatable: it fills empty references and keeps the others.
 */
#include "game/presentation/tooltip/FieldUnitTooltipViews.h"

#include <algorithm>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Numeric.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Transform.h"
#include "game/battle/monster/RuntimeMonster.h"
#include "game/data/BaseTextFont.h"
#include "game/data/DLocalization.h"
#include "game/data/HeroData.h"
#include "game/data/MonsterData.h"
#include "game/soulboard/model/hero/RuntimeHero.h"

namespace Game::InGame::Battle {

using DRUV_table::Localization::BaseTextFont;
using DRUV_table::Locale::DLocalization;
using engine::StringUtil;

engine::GameObject* FieldUnitTooltipViewBase::PanelRoot() const { return _root ? _root.get() : gameObject(); }

void FieldUnitTooltipViewBase::Awake() {
    // The call is virtual, so a derived view's own lookups run here too.
    AutoResolveReferences();
    PlayAnimation(AnimStateIdle);
}

// 0.125 becomes 12.5 and prints "12%", 0.375 becomes 37.5 and prints "38%", and 1.4 is clamped and
// prints "100%".
std::string FieldUnitTooltipViewBase::FormatDamageReductionPercent(float ratio) {
    const float percent = engine::Numeric::RoundHalfToEven(std::clamp(ratio, 0.0f, 1.0f) * 100.0f);
    return std::to_string(static_cast<int>(percent)) + "%";
}

// A tie goes to the even neighbour, so 1250.5 prints 1250 and 1251.5 prints 1252. The long long
// leaves room for values past the int range.
std::string FieldUnitTooltipViewBase::FormatStat(float value) {
    return std::to_string(static_cast<long long>(engine::Numeric::RoundHalfToEven(static_cast<double>(value))));
}

// Gives both lists exactly three entries, so they can be indexed by slot whatever length they were
// wired with; entries within that length survive.
void FieldUnitTooltipViewBase::EnsureSkillArrays() {
    _skillRoots.resize(MaxSkillSlotCount);
    _skillDescTexts.resize(MaxSkillSlotCount);
}

// Depth-first search that tests root itself before its children, so the first match in hierarchy
// order wins when names repeat. Returns null for a null root or when nothing matches.
engine::Transform* FieldUnitTooltipViewBase::FindChildRecursive(engine::Transform* root, const std::string& childName) const {
    if (!root) return nullptr;
    if (root->gameObject()->name == childName) return root;
    for (engine::Transform* child : root->children()) {
        if (engine::Transform* found = FindChildRecursive(child, childName)) return found;
    }
    return nullptr;
}

BaseTextFont* FieldUnitTooltipViewBase::FindFirstTextUnderChild(const std::string& childName) const {
    engine::Transform* child = FindChildRecursive(PanelRoot()->transform(), childName);
    return child ? child->gameObject()->GetComponentInChildren<BaseTextFont>(true) : nullptr;
}

void FieldUnitTooltipViewBase::AutoResolveReferences() {
    engine::GameObject* root = PanelRoot();
    if (!_statePlayer) _statePlayer = root->GetComponent<engine::AnimationPlayer>();
    // _root may be another object, so a player on the view's own object is the second choice.
    if (!_statePlayer) _statePlayer = GetComponent<engine::AnimationPlayer>();
    if (!_hpText || !_attackText || !_damageReductionText) {
        std::vector<BaseTextFont*> found;
        for (engine::Transform* child : root->transform()->children()) {
            // Only direct children count, and their order gives the meaning: first box health,
            // second attack, third damage reduction. A box without a text is passed over and the
            // later ones move up a place.
            if (child->gameObject()->name.rfind("Text_Box", 0) != 0) continue;
            if (BaseTextFont* text = child->gameObject()->GetComponentInChildren<BaseTextFont>(true)) found.push_back(text);
        }
        // Positions hold even when an earlier text is wired: with _hpText set, _attackText still
        // takes the second box.
        if (!_hpText && found.size() > 0) _hpText = found[0];
        if (!_attackText && found.size() > 1) _attackText = found[1];
        if (!_damageReductionText && found.size() > 2) _damageReductionText = found[2];
    }
    EnsureSkillArrays();
    for (int n = 1; n <= MaxSkillSlotCount; ++n) {
        const size_t i = static_cast<size_t>(n - 1);
        if (!_skillRoots[i]) {
            engine::Transform* row = FindChildRecursive(root->transform(), "MonSkill_0" + std::to_string(n));
            // HeroSkill_01 to HeroSkill_03 are tried only for a hero view, and only when the
            // MonSkill_ row of the same number is absent.
            if (!row && std::string(NameChildName()) == "Hero") row = FindChildRecursive(root->transform(), "HeroSkill_0" + std::to_string(n));
            if (row) _skillRoots[i] = row->gameObject();
        }
        if (!_skillDescTexts[i] && _skillRoots[i]) _skillDescTexts[i] = _skillRoots[i]->GetComponentInChildren<BaseTextFont>(true);
    }
}

void FieldUnitTooltipViewBase::PlayAnimation(const char* stateName) {
    AutoResolveReferences();
    engine::AnimationPlayer* player = _statePlayer.get();
    // While the player is disabled or its object inactive the request is dropped, not kept for
    // later.
    if (!player || !player->isActiveAndEnabled() || !player->gameObject()->activeInHierarchy()) return;
    player->Play(stateName, 0, 0.0f);
}

void FieldUnitTooltipViewBase::MarkShown() {
    _isShown = true;
    // Activation has to come first, because PlayAnimation skips a player that sits in an inactive
    // root.
    if (!PanelRoot()->activeSelf()) PanelRoot()->SetActive(true);
    PlayAnimation(AnimStateShow);
}

void FieldUnitTooltipViewBase::PlayIdle() {
    if (!PanelRoot()->activeSelf()) PanelRoot()->SetActive(true);
    PlayAnimation(AnimStateIdle);
}

// Only the first call after a Show plays the hide state. On a panel already hidden the idle state
// is played, so repeated calls do not run the hide animation again.
void FieldUnitTooltipViewBase::Hide() {
    if (_isShown) {
        _isShown = false;
        PlayAnimation(AnimStateHide);
    } else {
        PlayAnimation(AnimStateIdle);
    }
}

// Clears the flag and goes straight to idle, without the hide state.
void FieldUnitTooltipViewBase::HideImmediate() {
    _isShown = false;
    PlayAnimation(AnimStateIdle);
}

// The key is trimmed first, and a blank one clears the text without a lookup.
void FieldUnitTooltipViewBase::ApplyLocalizedText(BaseTextFont* text, const std::string& key) {
    if (!text) return;
    const std::string trimmed = StringUtil::Trim(key);
    if (trimmed.empty()) {
        text->SetDisplayText("");
    } else {
        text->SetText(trimmed);
    }
    text->SetFont(DLocalization::CurrentLanguage());
}

void FieldUnitTooltipViewBase::ApplyDisplayText(BaseTextFont* text, const std::string& literal) {
    if (!text) return;
    text->SetDisplayText(literal);
    text->SetFont(DLocalization::CurrentLanguage());
}

void FieldUnitTooltipViewBase::ApplyStats(float maxHp, float attack, float damageReductionRatio) {
    ApplyDisplayText(_hpText.get(), FormatStat(maxHp));
    ApplyDisplayText(_attackText.get(), FormatStat(attack));
    ApplyDisplayText(_damageReductionText.get(), FormatDamageReductionPercent(damageReductionRatio));
}

// index must be 0 to 2, since it goes straight into the lists. A blank key hides the row and
// clears its text, so nothing stays from the previous unit.
void FieldUnitTooltipViewBase::ApplySkillRow(int index, const std::string& key, const std::string& formatArg, bool withArgument) {
    EnsureSkillArrays();
    const size_t i = static_cast<size_t>(index);
    const bool visible = !StringUtil::IsNullOrWhiteSpace(key);
    if (engine::GameObject* row = _skillRoots[i].get()) row->SetActive(visible);
    BaseTextFont* text = _skillDescTexts[i].get();
    if (!text) return;
    if (!visible) {
        ApplyDisplayText(text, "");
        return;
    }
    const std::string trimmed = StringUtil::Trim(key);
    if (!withArgument) {
        ApplyLocalizedText(text, trimmed);
        return;
    }
    const std::string language = DLocalization::CurrentLanguage();
    const std::string localized = DLocalization::GetLanguageString(trimmed, language);
    std::string value;
    // The argument is passed on only if the text has a place for it: with "Deals {0} damage" and "
    // 30 " the value is "30", while a text without {0} gets an empty value.
    if (!StringUtil::IsNullOrWhiteSpace(formatArg) && !localized.empty() && localized.find("{0}") != std::string::npos) {
        value = StringUtil::Trim(formatArg);
    }
    text->SetDynamicText(trimmed, value);
    text->SetFont(language);
}

// --- Hero ------------------------------------------------------------------------------------

void HeroTooltipView::AutoResolveReferences() {
    if (!_nameText) _nameText = FindFirstTextUnderChild("Hero");
    // A panel whose name object is called "Monster" serves a hero as well, as the second choice.
    if (!_nameText) _nameText = FindFirstTextUnderChild("Monster");
    FieldUnitTooltipViewBase::AutoResolveReferences();
}

void HeroTooltipView::Show(const DRUV_table::Data::HeroData* heroData, const Hero::RuntimeHero* runtimeHero,
                           const std::vector<std::string>& keys, const std::vector<std::string>& args) {
    if (!heroData || !runtimeHero) {
        Hide();
        return;
    }
    AutoResolveReferences();
    ApplyLocalizedText(_nameText.get(), heroData->Hero_Name);
    const auto& stats = runtimeHero->FinalStats();
    ApplyStats(stats.MaxHp, stats.Attack, stats.DamageReductionRatio);
    for (int i = 0; i < MaxSkillSlotCount; ++i) {
        const size_t k = static_cast<size_t>(i);
        // Lists shorter than three are allowed: a missing key arrives as an empty string and hides
        // its row. Entries past the third are ignored.
        ApplySkillRow(i, k < keys.size() ? keys[k] : std::string(), k < args.size() ? args[k] : std::string(), true);
    }
    MarkShown();
}

// --- Monster ---------------------------------------------------------------------------------

void MonsterTooltipView::Awake() {
    AutoResolveReferences();
    // Both badges start off and stay so until a Show picks them from the monster's id.
    if (_atkBoostedRoot) _atkBoostedRoot->SetActive(false);
    if (_defBoostedRoot) _defBoostedRoot->SetActive(false);
    PlayAnimation(AnimStateIdle);
}

void MonsterTooltipView::AutoResolveReferences() {
    if (!_nameText) _nameText = FindFirstTextUnderChild("Monster");
    if (!_descRoot) {
        if (engine::Transform* desc = FindChildRecursive(PanelRoot()->transform(), "Text_Desc")) _descRoot = desc->gameObject();
    }
    if (!_descText) _descText = FindFirstTextUnderChild("Text_Desc");
    if (!_atkBoostedRoot) {
        if (engine::Transform* t = FindChildRecursive(PanelRoot()->transform(), AtkBoostedObjectName)) _atkBoostedRoot = t->gameObject();
    }
    if (!_defBoostedRoot) {
        if (engine::Transform* t = FindChildRecursive(PanelRoot()->transform(), DefBoostedObjectName)) _defBoostedRoot = t->gameObject();
    }
    FieldUnitTooltipViewBase::AutoResolveReferences();
}

bool MonsterTooltipView::IsAtkBoostedVariant(const std::string& id) { return StringUtil::Trim(id).ends_with(AtkBoostedSuffix); }
bool MonsterTooltipView::IsDefBoostedVariant(const std::string& id) { return StringUtil::Trim(id).ends_with(DefBoostedSuffix); }

// Writes both badges each time, so one left on by the previous monster goes off. "Mon_03_A" lights
// attack only, "Mon_03_D" defence only, and "Mon_03" neither.
void MonsterTooltipView::ApplyBoostedBadges(const std::string& id) {
    if (_atkBoostedRoot) _atkBoostedRoot->SetActive(IsAtkBoostedVariant(id));
    if (_defBoostedRoot) _defBoostedRoot->SetActive(IsDefBoostedVariant(id));
}

void MonsterTooltipView::Show(const DRUV_table::Data::MonsterData* monsterData, const Monster::RuntimeMonster* runtimeMonster,
                              const std::vector<std::string>& keys) {
    if (!monsterData || !runtimeMonster) {
        Hide();
        return;
    }
    AutoResolveReferences();
    if (_descRoot) _descRoot->SetActive(true);
    ApplyLocalizedText(_nameText.get(), monsterData->Mon_Name);
    ApplyLocalizedText(_descText.get(), monsterData->Mon_Desc);
    const auto& stats = runtimeMonster->FinalStats();
    ApplyStats(stats.MaxHp, stats.Attack, stats.DamageReductionRatio);
    ApplyBoostedBadges(monsterData->StringId);
    for (int i = 0; i < MaxSkillSlotCount; ++i) {
        const size_t k = static_cast<size_t>(i);
        // Monster skill texts take no argument here, so the key goes through the plain localized
        // path.
        ApplySkillRow(i, k < keys.size() ? keys[k] : std::string(), "", false);
    }
    MarkShown();
}

}  // namespace Game::InGame::Battle
