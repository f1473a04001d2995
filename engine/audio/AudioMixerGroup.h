#pragma once
#include <string>

namespace engine {

class AudioMixer;

// One group of a mixer: a volume in decibels under a parent group. Sources routed to it are
// scaled by its gain and the gains of its parents.
class AudioMixerGroup {
public:
    const std::string& name() const { return name_; }
    // "Master/SFX": the names from the master group down.
    const std::string& path() const { return path_; }
    AudioMixerGroup* parent() const { return parent_; }
    AudioMixer* mixer() const { return mixer_; }
    float volumeDb() const { return volumeDb_; }
    // Linear gain of this group and its parents.
    float Gain() const;

private:
    friend class AudioMixer;
    AudioMixerGroup(AudioMixer* mixer, std::string name, AudioMixerGroup* parent);
    AudioMixer* mixer_;
    std::string name_;
    std::string path_;
    AudioMixerGroup* parent_;
    float volumeDb_ = 0.0f;
};

}  // namespace engine
