#pragma once

// The game's five sounds, synthesised at start (see synthesise) and played through SDL2_mixer.
// Without an audio device the game stays silent: it says so once on stderr, tries SDL's
// dummy driver (so sounds still "play" for their length) and otherwise skips loading and
// playing altogether, keeping only the looped state.

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/audio.h"

struct Mix_Chunk;

namespace plat::sdl {

class SdlAudio : public Audio {
public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the device (or the silent fallback) and starts making the sounds on a worker
    // thread. Returns whether real sound output is available. Call once.
    bool open();
    // Loads the sounds once they are made (call every frame; cheap). Loops asked for before
    // then start when they are loaded; single plays asked for before then are dropped.
    void update();
    // Waits until the sounds are made and loaded.
    void wait_ready();

    void play(Sound s) override;
    void loop(Sound s) override;
    void stop(Sound s) override;
    bool playing(Sound s) const override;

    bool silent() const { return !mixer_; }

    static constexpr int kRate = 22050;

private:
    void finish_loading();

    bool mixer_ = false;
    bool loaded_ = false;
    std::atomic<bool> made_{false};
    std::thread worker_;
    bool owns_audio_subsystem_ = false;
    Mix_Chunk* chunks_[kSoundCount] = {};
    std::vector<std::uint8_t> wavs_[kSoundCount];
    bool looping_[kSoundCount] = {};  // loops asked for (all that is kept when silent)
    bool loops_on_[16] = {};          // mixer channels playing a loop
    bool loop_channel(int ch) const;
};

}  // namespace plat::sdl
