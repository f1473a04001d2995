#include "game/soulboard/view/Ingame_OwnedSoulInventoryPopup.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/data/CommonPreset.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/soulboard/view/SoulBoardSlotIconHelper.h"
#include "game/uikit/PopupManager.h"

namespace Game::InGame {

namespace {

engine::GameObject* BuildPopup(engine::Transform* parent) {
    engine::GameObject* root = engine::RectTransform::CreateObject(Ingame_OwnedSoulInventoryPopup::PopupName, parent);
    static_cast<engine::RectTransform*>(root->transform())->StretchToParent();
    auto* popup = root->AddComponent<Ingame_OwnedSoulInventoryPopup>();
    engine::Image* dim = engine::UiFactory::CreateImage("Dim", root->transform(), {0.0f, 0.0f, 0.0f, 0.6f});
    static_cast<engine::RectTransform*>(dim->transform())->StretchToParent();
    engine::Image* frame = engine::UiFactory::CreateImage("Frame", root->transform(), engine::Color::FromBytes(120, 132, 190), {960, 900});
    engine::Image* fill = engine::UiFactory::CreateImage("Fill", frame->transform(), engine::Color::FromBytes(18, 22, 38));
    auto* fillRect = static_cast<engine::RectTransform*>(fill->transform());
    fillRect->StretchToParent();
    fillRect->SetOffsetMin({4, 4});
    fillRect->SetOffsetMax({-4, -4});
    engine::GameObject* list = engine::RectTransform::CreateObject("SoulList", frame->transform());
    auto* listRect = static_cast<engine::RectTransform*>(list->transform());
    listRect->StretchToParent();
    listRect->SetOffsetMin({40, 40});
    listRect->SetOffsetMax({-40, -140});
    auto* grid = list->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {150, 150};
    grid->spacing = {24, 24};
    popup->_listContainer = listRect;
    engine::GameObject* empty = engine::RectTransform::CreateObject("Empty", frame->transform());
    popup->_emptyRoot = empty;
    engine::Button* close = engine::UiFactory::CreateButton("CloseButton", frame->transform(), "X", {110, 110}, {400, 380},
                                                            engine::Color::FromBytes(44, 52, 86));
    popup->_closeButtons.emplace_back(close);
    return root;
}

}  // namespace

void Ingame_OwnedSoulInventoryPopup::RegisterTemplate() {
    engine::Resources::RegisterTemplate(DRUV_Data::CommonPreset::Format(PathPopup, PopupName), &BuildPopup);
}

Ingame_OwnedSoulInventoryPopup* Ingame_OwnedSoulInventoryPopup::OpenFromResources(SoulBoard::SoulBoardRuntime* boardRuntime,
                                                                                 std::function<void()> onClosed) {
    DRUV_UI::PopupManager* manager = DRUV_UI::PopupManager::Instance();
    if (!manager) {
        engine::Log::Warning("[Ingame_OwnedSoulInventoryPopup] PopupManager.Instance가 null입니다.");
        return nullptr;
    }
    auto* popup = manager->OpenPopup<Ingame_OwnedSoulInventoryPopup>(PopupName, DRUV_Data::CommonPreset::Format(PathPopup, PopupName), true,
                                                                     std::move(onClosed));
    if (popup) popup->Bind(boardRuntime);
    return popup;
}

void Ingame_OwnedSoulInventoryPopup::Bind(SoulBoard::SoulBoardRuntime* boardRuntime) {
    if (_boundRuntime.get() != boardRuntime) {
        Unbind();
        if (boardRuntime) {
            _ownedToken = boardRuntime->OnOwnedInventoryChanged.Add(this, [this] { Rebuild(); });
            _boundRuntime = boardRuntime;
        }
    }
    Rebuild();
}

void Ingame_OwnedSoulInventoryPopup::Unbind() {
    if (SoulBoard::SoulBoardRuntime* runtime = _boundRuntime.get()) runtime->OnOwnedInventoryChanged.Remove(_ownedToken);
    _boundRuntime.reset();
}

void Ingame_OwnedSoulInventoryPopup::OnDestroy() {
    Unbind();
    UIPopupBase::OnDestroy();
}

void Ingame_OwnedSoulInventoryPopup::Rebuild() {
    for (const auto& row : _rows) {
        if (engine::GameObject* go = row.get()) {
            go->SetActive(false);
            engine::Destroy(go);
        }
    }
    _rows.clear();
    SoulBoard::SoulBoardRuntime* runtime = _boundRuntime.get();
    const std::vector<std::string>* owned = runtime ? runtime->OwnedAbilitySoulStringIds() : nullptr;
    engine::RectTransform* container = _listContainer.get();
    if (owned && container) {
        for (const std::string& id : *owned) {
            engine::Image* cell = engine::UiFactory::CreateImage("OwnedSoul", container, engine::Color::FromBytes(34, 40, 64), {150, 150});
            cell->raycastTarget = false;
            engine::Image* icon = engine::UiFactory::CreateImage("Icon", cell->transform(), engine::Color::White(), {110, 110});
            icon->raycastTarget = false;
            std::shared_ptr<engine::Sprite> sprite;
            SoulBoard::SoulBoardSlotIconHelper::TryGetIconSprite(id, sprite);
            icon->sprite = sprite;
            icon->SetEnabled(sprite != nullptr);
            _rows.emplace_back(cell->gameObject());
        }
    }
    if (engine::GameObject* empty = _emptyRoot.get()) empty->SetActive(_rows.empty());
}

}  // namespace Game::InGame
