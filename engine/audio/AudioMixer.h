#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"

namespace engine {

// A mixer asset: a tree of groups under "Master" and exposed parameters, each the volume of one
// group in decibels. Group handles keep their mixer alive.
class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    static std::shared_ptr<AudioMixer> Create(std::string name);

    const std::string& name() const { return name_; }
    std::shared_ptr<AudioMixerGroup> master();
    // A new group under `parent` (a group path or name); null when the parent is unknown.
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name, std::string_view parent = "Master");
    // Exposes the volume of `group` as `parameter`; false for an unknown group.
    bool ExposeVolume(std::string parameter, std::string_view group);

    // Set, read or reset (to 0 dB) an exposed parameter; false when it is not exposed.
    bool SetFloat(std::string_view parameter, float decibels);
    bool GetFloat(std::string_view parameter, float& decibels) const;
    bool ClearFloat(std::string_view parameter);

    // Groups whose path contains `subPath`, in creation order ("SFX" finds "Master/SFX").
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath);

    // Linear gain of a decibel value; -80 dB and below is silence.
    static float DecibelsToGain(float decibels);

private:
    explicit AudioMixer(std::string name);
    AudioMixerGroup* FindGroup(std::string_view nameOrPath);
    std::shared_ptr<AudioMixerGroup> Share(AudioMixerGroup* group);

    std::string name_;
    std::deque<AudioMixerGroup> groups_;
    std::map<std::string, AudioMixerGroup*, std::less<>> exposed_;
};

}  // namespace engine
