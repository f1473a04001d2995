/*
 * Keeps a mixer's groups and turns their decibel settings into linear gain. The groups live by
 * value in a deque that grows only at its end, so the raw pointers in parents, exposed parameters
 * and handles stay valid. Setting a parameter writes the group's decibels and then asks
 * AudioSystem to refresh, which makes the sources read the new gain.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"

namespace engine {

AudioMixerGroup::AudioMixerGroup(AudioMixer* mixer, std::string name, AudioMixerGroup* parent)
    : mixer_(mixer), name_(std::move(name)), parent_(parent) {
    path_ = parent ? parent->path_ + "/" + name_ : name_;
}

float AudioMixerGroup::Gain() const {
    float gain = 1.0f;
    for (const AudioMixerGroup* g = this; g; g = g->parent_) gain *= AudioMixer::DecibelsToGain(g->volumeDb_);
    return gain;
}

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {
    groups_.push_back(AudioMixerGroup(this, "Master", nullptr));
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
    return std::shared_ptr<AudioMixer>(new AudioMixer(std::move(name)));
}

std::shared_ptr<AudioMixerGroup> AudioMixer::Share(AudioMixerGroup* group) {
    if (!group) return nullptr;
    // The aliasing constructor points at the group but shares ownership of the mixer. It needs the
    // mixer to be held by a shared_ptr already, which Create ensures.
    return std::shared_ptr<AudioMixerGroup>(shared_from_this(), group);
}

std::shared_ptr<AudioMixerGroup> AudioMixer::master() { return Share(&groups_.front()); }

AudioMixerGroup* AudioMixer::FindGroup(std::string_view nameOrPath) {
    // Full paths are tried before bare names, so an exact path wins over an earlier group's name.
    // Among groups of equal name the one created first is found.
    for (AudioMixerGroup& g : groups_)
        if (g.path_ == nameOrPath) return &g;
    for (AudioMixerGroup& g : groups_)
        if (g.name_ == nameOrPath) return &g;
    return nullptr;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name, std::string_view parent) {
    AudioMixerGroup* p = FindGroup(parent);
    if (!p || name.empty()) return nullptr;
    groups_.push_back(AudioMixerGroup(this, std::move(name), p));
    return Share(&groups_.back());
}

bool AudioMixer::ExposeVolume(std::string parameter, std::string_view group) {
    AudioMixerGroup* g = FindGroup(group);
    if (!g || parameter.empty()) return false;
    exposed_[std::move(parameter)] = g;
    return true;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    const auto it = exposed_.find(parameter);
    // NaN and infinities are refused here, before they can spread through Gain into the volumes of
    // sources.
    if (it == exposed_.end() || !std::isfinite(decibels)) return false;
    it->second->volumeDb_ = decibels;
    AudioSystem::RefreshVolumes();
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    const auto it = exposed_.find(parameter);
    if (it == exposed_.end()) return false;
    decibels = it->second->volumeDb_;
    return true;
}

bool AudioMixer::ClearFloat(std::string_view parameter) { return SetFloat(parameter, 0.0f); }

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view subPath) {
    std::vector<std::shared_ptr<AudioMixerGroup>> out;
    for (AudioMixerGroup& g : groups_)
        if (g.path_.find(subPath) != std::string::npos) out.push_back(Share(&g));
    return out;
}

float AudioMixer::DecibelsToGain(float decibels) {
    if (decibels <= -80.0f) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

}  // namespace engine
