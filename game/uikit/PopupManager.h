#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "game/uikit/UIPopupBase.h"

namespace DRUV_UI {

class Reward_Popup;

// The class name of T without its namespaces ("Reward_Popup"); popups are found by it.
template <class T>
std::string PopupTypeName() {
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : typeid(T).name();
    std::free(demangled);
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// Opens popups by name from their templates, keeps them and reuses them; shows toasts.
class PopupManager : public engine::Component {
public:
    static constexpr const char* PathPopup = "Prefabs/01_UI/Popup/{0}";
    static PopupManager* Instance() { return s_instance.get(); }

    engine::Ref<engine::GameObject> _defaultCanvas;
    engine::Ref<engine::GameObject> _contentsCanvas;
    engine::Ref<engine::GameObject> _frontCanvas;

    template <class T>
    T* OpenPopup(std::string name = "", std::string path = "", bool useDefaultCanvas = true,
                 std::function<void()> onClosed = nullptr, bool useFrontCanvas = false);

    // Shows the text of `localizationKey` in the current language; callers pass the key, never a
    // text they translated themselves.
    void ShowToast(const std::string& localizationKey, std::string path = "", float duration = 1.0f, bool playSound = false);
    // The same with a text already in the current language (a message with its numbers filled in).
    void ShowToastText(const std::string& text, std::string path = "", float duration = 1.0f, bool playSound = false);
    bool IsPopupOpen(const std::string& name) const;
    void ClosePopup(const std::string& name);
    void CloseAllPopups();
    void ShowConfirmPopup(const std::string& title, const std::string& message, std::function<void()> onConfirm,
                          std::function<void()> onCancel);
    void UnregisterPopup(const std::string& key, engine::Component* popup);

    // The registered popup of a name (alive or not).
    engine::Component* FindRegistered(const std::string& name) const;

    void Awake() override;

private:
    static void OpenComponent(engine::Component* c, std::function<void()> onClosed);
    // Opens a kept popup again unless its object is already shown.
    static void ReopenIfClosed(engine::Component* c, std::function<void()> onClosed);
    // Instantiates the popup template at `path` (by default the one named `typeName`) under the
    // chosen canvas; `root` is the new object's transform, or null. False (logged) when there is
    // no such template.
    bool InstantiatePopup(std::string path, const std::string& typeName, bool useDefaultCanvas, bool front,
                          engine::Component*& root) const;
    engine::Transform* ChooseParent(bool useDefaultCanvas, bool front) const;

    static engine::Ref<PopupManager> s_instance;
    std::map<std::string, engine::Ref<engine::Component>> _openedPopups;
};

template <class T>
T* PopupManager::OpenPopup(std::string name, std::string path, bool useDefaultCanvas, std::function<void()> onClosed,
                           bool useFrontCanvas) {
    const std::string typeName = PopupTypeName<T>();
    if (name.empty()) name = typeName;
    if (auto it = _openedPopups.find(name); it != _openedPopups.end()) {
        if (engine::Component* cached = it->second.get()) {
            T* popup = dynamic_cast<T*>(cached);
            ReopenIfClosed(cached, std::move(onClosed));
            return popup;
        }
    }
    bool front = useFrontCanvas;
    if constexpr (std::is_base_of_v<Reward_Popup, T>) front = true;
    engine::Component* root = nullptr;
    if (!InstantiatePopup(std::move(path), typeName, useDefaultCanvas, front, root)) return nullptr;
    T* popup = root ? root->GetComponent<T>() : nullptr;
    if (!popup) {
        engine::Log::Error("[PopupManager] " + typeName + " 컴포넌트가 존재하지 않습니다.");
        return nullptr;
    }
    // T may be an interface that the popup's component implements.
    engine::Component* component = dynamic_cast<engine::Component*>(popup);
    OpenComponent(component, std::move(onClosed));
    _openedPopups[name] = component;
    return popup;
}

}  // namespace DRUV_UI
