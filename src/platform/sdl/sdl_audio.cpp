/*
 * Turns synthesised waveforms into mixer chunks and plays, loops and stops them on SDL2_mixer
 * channels. open() starts a worker that fills wavs_ and sets made_ last; the main thread joins it
 * in finish_loading() before reading them. play(), loop() and stop() go through update() first, so
 * loading can happen inside any of them once made_ is set. With mixer_ false, only looping_ still
 * follows loop() and stop().
 */
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <thread>

namespace plat::sdl {

SdlAudio::SdlAudio() = default;

SdlAudio::~SdlAudio() {
    // The worker writes through this, and destroying a joinable std::thread ends the program.
    if (worker_.joinable()) worker_.join();
    if (mixer_) {
        // Channels must stop before the chunks they read are freed.
        Mix_HaltChannel(-1);
        for (auto*& c : chunks_)
            if (c) Mix_FreeChunk(c);
        Mix_CloseAudio();
    }
    if (owns_audio_subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::open() {
    auto try_open = [&]() -> bool {
        if (!SDL_WasInit(SDL_INIT_AUDIO)) {
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
            owns_audio_subsystem_ = true;
        }
        return Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, 512) == 0;
    };
    bool real = try_open();
    if (!real) {
        std::fprintf(stderr, "sound: no audio device (%s); the game runs silently\n", SDL_GetError());
        // The subsystem is shut so that the retry initialises it again and reads the driver hint.
        if (owns_audio_subsystem_) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            owns_audio_subsystem_ = false;
        }
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        mixer_ = try_open();
    } else {
        mixer_ = true;
    }
    if (!mixer_) return false;  // silent layer: nothing is made or loaded
    Mix_AllocateChannels(16);
    // The sounds are made off the main thread, so the first frame does not wait for them.
    worker_ = std::thread([this] {
        for (int i = 0; i < kSoundCount; ++i) wavs_[i] = wav_file(synthesise(static_cast<Sound>(i), kRate), kRate);
        made_ = true;
    });
    return real;
}

void SdlAudio::update() {
    if (loaded_ || !mixer_ || !made_) return;
    finish_loading();
}

void SdlAudio::wait_ready() {
    if (loaded_ || !mixer_) return;
    finish_loading();
}

void SdlAudio::finish_loading() {
    if (worker_.joinable()) worker_.join();
    for (int i = 0; i < kSoundCount; ++i) {
        chunks_[i] = Mix_LoadWAV_RW(SDL_RWFromConstMem(wavs_[i].data(), static_cast<int>(wavs_[i].size())), 1);
        // The loader decodes into memory of its own, so the WAV bytes can go.
        wavs_[i].clear();
        wavs_[i].shrink_to_fit();
    }
    // Set before the loops start: loop() calls update(), which would otherwise come back in here.
    loaded_ = true;
    // Loops asked for while the sounds were being made start now.
    for (int i = 0; i < kSoundCount; ++i)
        if (looping_[i]) loop(static_cast<Sound>(i));
}

void SdlAudio::play(Sound s) {
    update();
    auto i = static_cast<int>(s);
    if (!mixer_ || !chunks_[i]) return;
    int ch = Mix_PlayChannel(-1, chunks_[i], 0);
    // The channel may have carried a loop before; a stale mark would make loop() take this single
    // play for one.
    if (ch >= 0 && ch < 16) loops_on_[ch] = false;
}

void SdlAudio::loop(Sound s) {
    update();
    auto i = static_cast<int>(s);
    looping_[i] = true;
    if (!mixer_ || !chunks_[i]) return;
    // Minus one asks for the channel count and changes nothing.
    int n = Mix_AllocateChannels(-1);
    for (int ch = 0; ch < n; ++ch)
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == chunks_[i] && loop_channel(ch)) return;
    int ch = Mix_PlayChannel(-1, chunks_[i], -1);
    if (ch >= 0 && ch < 16) loops_on_[ch] = true;
}

bool SdlAudio::loop_channel(int ch) const { return ch >= 0 && ch < 16 && loops_on_[ch]; }

void SdlAudio::stop(Sound s) {
    update();
    auto i = static_cast<int>(s);
    looping_[i] = false;
    if (!mixer_ || !chunks_[i]) return;
    int n = Mix_AllocateChannels(-1);
    for (int ch = 0; ch < n; ++ch)
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == chunks_[i]) {
            Mix_HaltChannel(ch);
            if (ch < 16) loops_on_[ch] = false;
        }
}

bool SdlAudio::playing(Sound s) const {
    auto i = static_cast<int>(s);
    if (!mixer_ || !chunks_[i]) return looping_[i];
    int n = Mix_AllocateChannels(-1);
    for (int ch = 0; ch < n; ++ch)
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == chunks_[i]) return true;
    return false;
}

}  // namespace plat::sdl
