/*
 * Starts the scene's music on enable, either directly or through a one-time subscription to the
 * loading overlay's cue. The token doubles as the waiting flag: it is nonzero while subscribed,
 * and is cleared by the cue or by disabling the component.
 */
#include "game/uikit/Sound_SceneBgm.h"

#include "engine/audio/AudioClip.h"
#include "engine/platform/Prefs.h"
#include "game/uikit/LoadingManager.h"
#include "game/uikit/SoundManager.h"

namespace DRUV_System {

void Sound_SceneBgm::OnEnable() {
    if (!playOnEnable) return;
    DRUV_UI::LoadingManager* loading = waitForLoadingClose ? DRUV_UI::LoadingManager::Instance() : nullptr;
    if (loading && loading->IsVisible()) {
        Unsubscribe();
        // The callback goes through a Ref, so a cue that comes after this component is gone does
        // nothing.
        engine::Ref<Sound_SceneBgm> self(this);
        _cueToken = DRUV_UI::LoadingManager::OnBgmCue.Add(this, [self] {
            if (Sound_SceneBgm* music = self.get()) music->OnBgmCue();
        });
        return;
    }
    Play();
}

void Sound_SceneBgm::OnDisable() { Unsubscribe(); }

void Sound_SceneBgm::OnBgmCue() {
    // Dropped before playing, so a later cue does not start the music again.
    Unsubscribe();
    Play();
}

void Sound_SceneBgm::Unsubscribe() {
    if (_cueToken == 0) return;
    DRUV_UI::LoadingManager::OnBgmCue.Remove(_cueToken);
    _cueToken = 0;
}

void Sound_SceneBgm::Play() {
    if (!bgmClip) return;
    SoundManager* manager = SoundManager::FindActive();
    if (!manager) return;
    // The setting affects only the volume: the clip is started even when music is switched off.
    manager->SetBGMVolume(engine::Prefs::GetInt(SoundManager::PrefBgmEnabled, 1) == 1 ? SoundManager::VolumeOn
                                                                                       : SoundManager::VolumeOff);
    manager->PlayBGM(bgmClip, loop);
}

}  // namespace DRUV_System
