/*
 * Adds a bare popup manager object on request and registers a toast template whose factory bumps
 * the request counter before it builds an empty object.
 */
#include "tests/game/ads/AdsTestSupport.h"

#include "engine/core/GameObject.h"

void AdsWorldTest::AddPopupManager() { engine::GameObject::Create("PopupManager")->AddComponent<DRUV_UI::PopupManager>(); }

void AdsWorldTest::RegisterToastTemplate() {
    engine::Resources::RegisterTemplate(ToastPath, [this](engine::Transform* parent) {
        ++toastRequests;
        return engine::GameObject::Create("Toast_Popup", parent);
    });
}
