// The sounds playing through the mixer (dummy driver in tests).

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/sdl/sdl_audio.h"

namespace {

using plat::Sound;
using plat::sdl::SdlAudio;

// Plays sounds through SdlAudio and checks what it reports, in one test against the mixer's own
// channel count. The tests cover normal playing, a loop requested before the sounds are ready, and
// a driver that cannot be opened. In each, open comes before any sound is asked for.
TEST(SdlAudio, LoopsStopAndOneShotsEnd) {
    SdlAudio audio;
    audio.open();
    ASSERT_FALSE(audio.silent());
    // Waiting here keeps the time the sounds take to be made out of the timed check below.
    audio.wait_ready();
    for (int i = 0; i < plat::kSoundCount; ++i) EXPECT_FALSE(audio.playing(static_cast<Sound>(i)));
    audio.loop(Sound::sound1);
    audio.loop(Sound::sound1);  // already looping: no second copy
    EXPECT_TRUE(audio.playing(Sound::sound1));
    // Channel -1 asks for the count over all channels, so a second copy of the loop would give 2.
    EXPECT_EQ(Mix_Playing(-1), 1);  // one mixer channel in use
    EXPECT_FALSE(audio.playing(Sound::sound4));
    audio.play(Sound::sound3);
    EXPECT_TRUE(audio.playing(Sound::sound3));
    SDL_Delay(300);  // the click is 40 ms long
    EXPECT_FALSE(audio.playing(Sound::sound3));
    EXPECT_TRUE(audio.playing(Sound::sound1));
    audio.stop(Sound::sound1);
    EXPECT_FALSE(audio.playing(Sound::sound1));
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
    audio.loop(Sound::sound4);
    // A loop counts as playing from the request on, even if its sound is not ready yet.
    EXPECT_TRUE(audio.playing(Sound::sound4));
    audio.wait_ready();
    EXPECT_TRUE(audio.playing(Sound::sound4));
    audio.stop(Sound::sound4);
    EXPECT_FALSE(audio.playing(Sound::sound4));
}

TEST(SdlAudio, WithoutADeviceItSaysSoOnceAndGoesOnSilently) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the text getenv points to; afterwards the pointer only
    // tells whether the variable was set.
    std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    testing::internal::CaptureStderr();
    {
        SdlAudio audio;
        EXPECT_FALSE(audio.open());
        audio.loop(Sound::sound4);
        EXPECT_TRUE(audio.playing(Sound::sound4));
        audio.play(Sound::sound0);
        audio.stop(Sound::sound4);
        EXPECT_FALSE(audio.playing(Sound::sound4));
    }
    std::string err = testing::internal::GetCapturedStderr();
    if (before) setenv("SDL_AUDIODRIVER", saved.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
    size_t first = err.find("runs silently");
    EXPECT_NE(first, std::string::npos) << err;
    // Searching from one past the first match finds any second message.
    EXPECT_EQ(err.find("runs silently", first + 1), std::string::npos) << err;
}

}  // namespace
