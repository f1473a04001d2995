/*
 * Creates, opens, closes and forgets popups, and shows toasts. Popups are tracked by name in one
 * map of references, which the lookup, close and unregister methods share. A popup derived from
 * UIPopupBase goes through its own Open and Close, while other components just have their game
 * object switched on or off. Templates come from an explicit path or, when that is empty, from a
 * path built out of the type name. The canvas is picked at the moment of creation.
 */
#include "game/uikit/PopupManager.h"

#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/data/CommonPreset.h"
#include "game/data/DLocalization.h"
#include "game/uikit/ToastMessage.h"

namespace DRUV_UI {

engine::Ref<PopupManager> PopupManager::s_instance;

// Only the first live manager becomes the instance; a later one destroys its own game object and
// leaves the reference alone.
void PopupManager::Awake() {
    if (PopupManager* current = s_instance.get(); current && current != this) {
        engine::Destroy(gameObject());
        return;
    }
    s_instance = this;
}

// The front canvas takes precedence over useDefaultCanvas, but only if it is set; otherwise the
// choice falls through to the default or contents canvas. The result is null when the chosen
// canvas is missing.
engine::Transform* PopupManager::ChooseParent(bool useDefaultCanvas, bool front) const {
    if (front && _frontCanvas) return _frontCanvas->transform();
    engine::GameObject* canvas = useDefaultCanvas ? _defaultCanvas.get() : _contentsCanvas.get();
    return canvas ? canvas->transform() : nullptr;
}

// onClosed is passed on only to a UIPopupBase; for other components it is dropped, as they are
// merely activated.
void PopupManager::OpenComponent(engine::Component* c, std::function<void()> onClosed) {
    if (auto* popup = dynamic_cast<UIPopupBase*>(c)) popup->Open(std::move(onClosed));
    else c->gameObject()->SetActive(true);
}

void PopupManager::ReopenIfClosed(engine::Component* c, std::function<void()> onClosed) {
    // A popup that is already active is left as it is, and the new onClosed is not attached to it.
    if (!c->gameObject()->activeSelf()) OpenComponent(c, std::move(onClosed));
}

// True means that the template was found. The root can still be null if instantiation yields no
// object, so callers have to check both.
bool PopupManager::InstantiatePopup(std::string path, const std::string& typeName, bool useDefaultCanvas, bool front,
                                    engine::Component*& root) const {
    if (path.empty()) path = DRUV_Data::CommonPreset::Format(PathPopup, typeName);
    const engine::Template* tmpl = engine::Resources::LoadTemplate(path);
    if (!tmpl || !tmpl->factory) {
        engine::Log::Error("[PopupManager] 팝업 경로가 잘못되었거나 없습니다. path: " + path);
        return false;
    }
    engine::GameObject* obj = engine::Instantiate(tmpl, ChooseParent(useDefaultCanvas, front));
    // The transform serves as the root because it is a component that can be had from the object
    // without knowing the popup's type.
    root = obj ? obj->transform() : nullptr;
    return true;
}

engine::Component* PopupManager::FindRegistered(const std::string& name) const {
    auto it = _openedPopups.find(name);
    // Null covers both an unknown name and an entry whose popup is gone, so callers need a single
    // check.
    return it == _openedPopups.end() ? nullptr : it->second.get();
}

bool PopupManager::IsPopupOpen(const std::string& name) const {
    engine::Component* c = FindRegistered(name);
    return c && c->gameObject()->activeSelf();
}

void PopupManager::ClosePopup(const std::string& name) {
    if (name.empty()) return;
    engine::Component* c = FindRegistered(name);
    if (!c) return;
    if (auto* popup = dynamic_cast<UIPopupBase*>(c)) popup->Close();
    else c->gameObject()->SetActive(false);
}

void PopupManager::CloseAllPopups() {
    // Close callbacks may open or close popups: walk a snapshot.
    std::vector<std::pair<std::string, engine::Ref<engine::Component>>> open;
    // Only popups active at this moment are collected, so one opened by a close callback stays
    // open.
    for (const auto& [name, ref] : _openedPopups)
        if (engine::Component* c = ref.get(); c && c->gameObject()->activeSelf()) open.emplace_back(name, ref);
    for (const auto& [name, ref] : open) {
        engine::Component* c = ref.get();
        // An earlier callback in this loop may have destroyed this popup, so the reference is
        // asked again just before use.
        if (!c) continue;
        if (auto* popup = dynamic_cast<UIPopupBase*>(c)) popup->Close();
        else c->gameObject()->SetActive(false);
    }
}

void PopupManager::UnregisterPopup(const std::string& key, engine::Component* popup) {
    if (!key.empty()) {
        auto it = _openedPopups.find(key);
        // Erases only if the entry still refers to this very popup, so a newer one registered
        // under the same key survives. The raw comparison goes by identity and needs no live
        // object.
        if (it != _openedPopups.end() && it->second.RawUnchecked() == popup) _openedPopups.erase(it);
    } else {
        // Without a key, the map is searched by pointer and the first match removed. Breaking
        // right after the erase matters, because the iterator is no longer valid.
        for (auto it = _openedPopups.begin(); it != _openedPopups.end(); ++it) {
            if (it->second.RawUnchecked() == popup) {
                _openedPopups.erase(it);
                break;
            }
        }
    }
    // Runs whether or not an entry was found, so an unregistered popup is destroyed too.
    if (popup && popup->IsAlive()) engine::Destroy(popup->gameObject());
}

void PopupManager::ShowConfirmPopup(const std::string& title, const std::string& message, std::function<void()> onConfirm,
                                    std::function<void()>) {
    engine::Log::Info("[PopupManager] 확인 팝업: " + title + " - " + message);
    if (onConfirm) onConfirm();
}

void PopupManager::ShowToast(const std::string& localizationKey, std::string path, float duration, bool playSound) {
    // Translates the key into the current language first; ShowToastText takes finished text and
    // does no lookup.
    ShowToastText(DRUV_table::Locale::DLocalization::GetCurrentLanguageString(localizationKey), std::move(path), duration, playSound);
}

void PopupManager::ShowToastText(const std::string& text, std::string path, float duration, bool playSound) {
    if (path.empty()) path = DRUV_Data::CommonPreset::Format(PathPopup, "Toast_Popup");
    const engine::Template* tmpl = engine::Resources::LoadTemplate(path);
    if (!tmpl || !tmpl->factory) {
        engine::Log::Error("[PopupManager] 토스트 경로가 잘못되었거나 없습니다. path: " + path);
        return;
    }
    // Toasts prefer the front canvas and fall back to the default one; the contents canvas is not
    // considered.
    engine::GameObject* canvas = _frontCanvas ? _frontCanvas.get() : _defaultCanvas.get();
    engine::GameObject* obj = engine::Instantiate(tmpl, canvas ? canvas->transform() : nullptr);
    if (!obj) return;
    // A newcomer while another toast lives has already removed itself (GetComponent no longer
    // sees it); it is still shown, which plays its sound and leaves it undrawn.
    ToastMessage* toast = nullptr;
    for (const auto& component : obj->components()) {
        // Walks the raw component list and takes the first ToastMessage, including one that
        // GetComponent would skip.
        toast = dynamic_cast<ToastMessage*>(component.get());
        if (toast) break;
    }
    if (!toast || !toast->IsAlive()) return;
    toast->Show(text, duration, playSound);
}

}  // namespace DRUV_UI
