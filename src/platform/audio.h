#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// The game's five sounds.
enum class Sound { sound0, sound1, sound2, sound3, sound4 };
inline constexpr int kSoundCount = 5;

// 16-bit mono samples of one sound at `rate` Hz.
std::vector<std::int16_t> synthesise(Sound s, int rate);
// A WAV file in memory holding the samples.
std::vector<std::uint8_t> wav_file(const std::vector<std::int16_t>& samples, int rate);

class Audio {
public:
    virtual ~Audio() = default;
    virtual void play(Sound s) = 0;
    // Starts a sound looped; does nothing if it is already playing looped.
    virtual void loop(Sound s) = 0;
    // Stops every playing copy of the sound.
    virtual void stop(Sound s) = 0;
    virtual bool playing(Sound s) const = 0;
};

// Keeps a log of every call, and plays as the interface says: a looped sound plays until
// stopped, and looping it again while it plays starts no second copy; a single one "plays"
// for no time at all (playing reports only loops).
class RecordingAudio : public Audio {
public:
    struct Call {
        enum class Op { Play, Loop, Stop } op;
        Sound sound;
        bool operator==(const Call&) const = default;
    };
    void play(Sound s) override;
    void loop(Sound s) override;
    void stop(Sound s) override;
    bool playing(Sound s) const override;

    std::vector<Call> log;
    int count(Call::Op op, Sound s) const;

private:
    bool looping_[kSoundCount] = {};
};

}  // namespace plat
