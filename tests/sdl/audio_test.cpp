// The synthesised sounds and their playing through the mixer (dummy driver in tests).

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/sdl/sdl_audio.h"

namespace {

using plat::Sound;
using plat::sdl::SdlAudio;

// Root mean square over [from, to), cut off at the end of the samples: 3000 and -4000 give about
// 3536. The divisor is the length asked for, so a range running past the end reads quieter. An
// empty range gives 0, as the divisor is at least 1.
double rms(const std::vector<std::int16_t>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to && i < s.size(); ++i) sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / std::max<size_t>(1, to - from));
}

TEST(Synthesis, EverySoundIsAudibleAndOfItsKind) {
    const int rate = SdlAudio::kRate;
    struct Case {
        Sound sound;
        double min_s, max_s;
    } cases[] = {
        {Sound::sound0, 0.5, 2.0},   // chime
        {Sound::sound2, 0.5, 2.0},   // chime
        {Sound::sound3, 0.01, 0.1},  // click
        {Sound::sound1, 6.0, 20.0},  // field music loop
        {Sound::sound4, 6.0, 20.0},  // menu music loop
    };
    for (const auto& c : cases) {
        auto s = plat::sdl::synthesise(c.sound, rate);
        // Size over rate is the length in seconds only for a single channel.
        double seconds = static_cast<double>(s.size()) / rate;
        EXPECT_GE(seconds, c.min_s) << static_cast<int>(c.sound);
        EXPECT_LE(seconds, c.max_s) << static_cast<int>(c.sound);
        // Measures the first quarter only, so a sound that dies away is not marked down for its
        // tail; the 1 keeps the range from being empty.
        EXPECT_GT(rms(s, 0, s.size() / 4 + 1), 1000) << static_cast<int>(c.sound);
    }
    // The two chimes differ; the music loops join (no jump at the seam).
    EXPECT_NE(plat::sdl::synthesise(Sound::sound0, rate), plat::sdl::synthesise(Sound::sound2, rate));
    for (Sound m : {Sound::sound1, Sound::sound4}) {
        auto s = plat::sdl::synthesise(m, rate);
        // In a loop the last sample is followed by the first, so a large step between them would
        // click.
        EXPECT_LT(std::abs(static_cast<int>(s.front()) - static_cast<int>(s.back())), 4000);
    }
}

TEST(Synthesis, WavHeaderDescribesTheSamples) {
    std::vector<std::int16_t> samples = {0, 1000, -1000, 32767};
    auto w = plat::sdl::wav_file(samples, 22050);
    // A 44-byte header, then four samples of two bytes.
    ASSERT_EQ(w.size(), 44u + 8u);
    EXPECT_EQ(std::string(w.begin(), w.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(w.begin() + 8, w.begin() + 12), "WAVE");
    // WAV numbers have their low byte first: 22050 is 0x5622, stored as 22 56 00.
    EXPECT_EQ(w[24] | (w[25] << 8) | (w[26] << 16), 22050);
    EXPECT_EQ(w[40], 8);  // data bytes
    // Samples start at byte 44, so the fourth is at 44 + 3 * 2 = 50.
    EXPECT_EQ(static_cast<std::int16_t>(w[50] | (w[51] << 8)), 32767);
}

TEST(SdlAudio, LoopsStopAndOneShotsEnd) {
    SdlAudio audio;
    audio.open();
    ASSERT_FALSE(audio.silent());
    // The mixer counts below need finished sounds: a loop asked for earlier already reports as
    // playing while it waits.
    audio.wait_ready();
    for (int i = 0; i < plat::kSoundCount; ++i) EXPECT_FALSE(audio.playing(static_cast<Sound>(i)));
    audio.loop(Sound::sound1);
    audio.loop(Sound::sound1);  // already looping: no second copy
    EXPECT_TRUE(audio.playing(Sound::sound1));
    // playing() would be true for two copies as well; only the mixer's count of busy channels
    // tells them apart.
    EXPECT_EQ(Mix_Playing(-1), 1);  // one mixer channel in use
    EXPECT_FALSE(audio.playing(Sound::sound4));
    audio.play(Sound::sound3);
    EXPECT_TRUE(audio.playing(Sound::sound3));
    SDL_Delay(300);  // the click is 40 ms long
    EXPECT_FALSE(audio.playing(Sound::sound3));
    EXPECT_TRUE(audio.playing(Sound::sound1));
    audio.stop(Sound::sound1);
    EXPECT_FALSE(audio.playing(Sound::sound1));
    // Checked with no delay, so stop() must free the channel at once rather than fade out.
    EXPECT_EQ(Mix_Playing(-1), 0);
    // Stopped, it loops again, once.
    audio.loop(Sound::sound1);
    audio.loop(Sound::sound1);
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio.stop(Sound::sound1);
    audio.stop(Sound::sound4);  // stopping what does not play is harmless
}

TEST(SdlAudio, ALoopAskedForWhileTheSoundsAreMadeStartsWhenTheyAreReady) {
    SdlAudio audio;
    audio.open();
    // No wait_ready() before this, so the request may come before the samples exist; playing()
    // must be true either way.
    audio.loop(Sound::sound4);
    EXPECT_TRUE(audio.playing(Sound::sound4));
    audio.wait_ready();
    EXPECT_TRUE(audio.playing(Sound::sound4));
    audio.stop(Sound::sound4);
    EXPECT_FALSE(audio.playing(Sound::sound4));
}

TEST(SdlAudio, WithoutADeviceItSaysSoOnceAndGoesOnSilently) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied, because setenv may invalidate the text getenv points to. Afterwards the pointer only
    // tells whether the variable was set.
    std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    testing::internal::CaptureStderr();
    {
        SdlAudio audio;
        // A failed open leaves the object usable: playing() goes on following loop() and stop()
        // with no device behind it.
        EXPECT_FALSE(audio.open());
        audio.loop(Sound::sound4);
        EXPECT_TRUE(audio.playing(Sound::sound4));
        audio.play(Sound::sound0);
        audio.stop(Sound::sound4);
        EXPECT_FALSE(audio.playing(Sound::sound4));
    }
    // Read after the block has ended, so output from the destructor counts too.
    std::string err = testing::internal::GetCapturedStderr();
    if (before) setenv("SDL_AUDIODRIVER", saved.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");
    // Clears a driver name held as an SDL hint, so that it cannot carry over into later tests.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
    size_t first = err.find("runs silently");
    EXPECT_NE(first, std::string::npos) << err;
    // Searches on from just past the first find. If there was none, first + 1 wraps to 0 and this
    // check passes, leaving the one above to report it.
    EXPECT_EQ(err.find("runs silently", first + 1), std::string::npos) << err;
}

}  // namespace
