/*
 * Simulates voices against the unscaled clock and logs the calls made on them. No timer ends a
 * voice: Finished works it out from the times stored by Play, Pause and Resume whenever somebody
 * asks. A finished voice therefore stays in the map until the next Play sweeps it out or a stop
 * removes it.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// A non-looping clip whose length is not known (OGG) counts as this long.
constexpr double kUnknownLengthSeconds = 1.0;
// Recording keeps the newest calls only, so long headless runs stay bounded.
constexpr size_t kMaxCalls = 4096;

double LengthOf(float length) { return length > 0.0f ? static_cast<double>(length) : kUnknownLengthSeconds; }
}  // namespace

void NullAudioBackend::Push(Call call) {
    // Drops the older half in one go, so the costly shift is rare: at 4096 entries 2048 go, and
    // the new call makes 2049. Positions in calls() change when this happens.
    if (calls_.size() >= kMaxCalls) calls_.erase(calls_.begin(), calls_.begin() + kMaxCalls / 2);
    calls_.push_back(std::move(call));
}

// Adds the time banked by pauses to the stretch since the last resume. A 2 s clip started at 10,
// paused at 10.5 and resumed at 20 has 0.5 s banked and finishes at 21.5.
bool NullAudioBackend::Finished(const Voice& v) const {
    if (v.loop || v.paused) return false;
    return v.playedBefore + (Time::unscaledTime() - v.resumedAt) >= LengthOf(v.length);
}

// Pitch and the one-shot flag keep their defaults in these entries; Play fills them in its own.
void NullAudioBackend::Record(std::string op, int voice, const Voice* v) {
    Call c;
    c.op = std::move(op);
    c.voice = voice;
    if (v) {
        c.clip = v->clip;
        c.volume = v->volume;
        c.loop = v->loop;
    }
    Push(std::move(c));
}

int NullAudioBackend::Play(const AudioClip& clip, const VoiceSettings& settings) {
    // Sweeping here keeps one-shots that nobody stops from piling up. Numbers are not reused, so a
    // swept voice's number stays unknown.
    std::erase_if(voices_, [this](const auto& entry) { return Finished(entry.second); });
    const int id = ++nextVoice_;
    Voice v;
    v.clip = clip.name();
    v.length = clip.length();
    v.loop = settings.loop;
    v.resumedAt = Time::unscaledTime();
    v.volume = settings.volume;
    Call c;
    c.op = "Play";
    c.clip = v.clip;
    c.voice = id;
    c.volume = settings.volume;
    c.pitch = settings.pitch;
    c.loop = settings.loop;
    c.oneShot = settings.oneShot;
    Push(std::move(c));
    voices_[id] = std::move(v);
    return id;
}

void NullAudioBackend::Stop(int voice) {
    const auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    // Must come before the erase, as the entry is read through the iterator.
    Record("Stop", voice, &it->second);
    voices_.erase(it);
}

void NullAudioBackend::Pause(int voice) {
    const auto it = voices_.find(voice);
    if (it == voices_.end() || it->second.paused) return;
    // Banks the time sounded so far. Resume sets a new starting time, so the pause itself is not
    // counted.
    it->second.playedBefore += Time::unscaledTime() - it->second.resumedAt;
    it->second.paused = true;
    Record("Pause", voice, &it->second);
}

void NullAudioBackend::Resume(int voice) {
    const auto it = voices_.find(voice);
    if (it == voices_.end() || !it->second.paused) return;
    it->second.paused = false;
    it->second.resumedAt = Time::unscaledTime();
    Record("Resume", voice, &it->second);
}

void NullAudioBackend::SetVolume(int voice, float volume) {
    const auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.volume = volume;
    Record("Volume", voice, &it->second);
}

bool NullAudioBackend::IsPlaying(int voice) const {
    const auto it = voices_.find(voice);
    if (it == voices_.end() || it->second.paused) return false;
    return !Finished(it->second);
}

void NullAudioBackend::StopAll() {
    // Stop erases from the map, so the numbers are collected first. Finished voices not yet swept
    // also get a "Stop" entry.
    std::vector<int> ids;
    for (const auto& [id, v] : voices_) ids.push_back(id);
    for (int id : ids) Stop(id);
}

std::vector<NullAudioBackend::Call> NullAudioBackend::CallsOf(std::string_view op) const {
    std::vector<Call> out;
    for (const Call& c : calls_)
        if (c.op == op) out.push_back(c);
    return out;
}

float NullAudioBackend::VolumeOf(int voice) const {
    const auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0f : it->second.volume;
}

}  // namespace engine
