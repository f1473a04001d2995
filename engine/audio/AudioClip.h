#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A sound: a WAV or OGG file of the resources, or a placeholder with no file (a short generated
// tone where there is a device, silence otherwise). Shared and immutable once made.
class AudioClip {
public:
    // The clip at a resource path without extension ("Audio/Sfx/Field/Hit"), ".wav" before ".ogg";
    // null when there is no such file or the path is unsafe. Nothing is logged.
    static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);
    static std::shared_ptr<AudioClip> Placeholder(std::string name, float lengthSeconds = 0.15f);

    const std::string& name() const { return name_; }
    const std::filesystem::path& file() const { return file_; }
    bool isPlaceholder() const { return file_.empty(); }
    // Seconds; 0 when not known without decoding (OGG).
    float length() const { return length_; }
    // Distinct per clip; backends key their decoded data by it.
    uint64_t id() const { return id_; }

    // Seconds of a RIFF/WAVE file from its header; 0 when it cannot tell.
    static float ReadWavLength(const std::filesystem::path& file);

private:
    AudioClip(std::string name, std::filesystem::path file, float length);
    std::string name_;
    std::filesystem::path file_;
    float length_ = 0.0f;
    uint64_t id_ = 0;
};

}  // namespace engine
