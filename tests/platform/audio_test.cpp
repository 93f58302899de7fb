// The game's sounds as synthesised at start.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/audio.h"

namespace {

using plat::Sound;

// Root mean square over the half-open range [from, to), with the loop also stopping at the end of
// the samples. The divisor is at least 1, so an empty range gives 0 instead of a division by zero.
double rms(const std::vector<std::int16_t>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to && i < s.size(); ++i) sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / std::max<size_t>(1, to - from));
}

TEST(Synthesis, EverySoundIsAudibleAndOfItsKind) {
    const int rate = 22050;  // the mixer's rate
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
        auto s = plat::synthesise(c.sound, rate);
        double seconds = static_cast<double>(s.size()) / rate;
        EXPECT_GE(seconds, c.min_s) << static_cast<int>(c.sound);
        EXPECT_LE(seconds, c.max_s) << static_cast<int>(c.sound);
        // Only the opening quarter is measured, so a sound that starts with a long silence fails
        // even if it is loud later. The + 1 keeps the range non-empty for very short sounds.
        EXPECT_GT(rms(s, 0, s.size() / 4 + 1), 1000) << static_cast<int>(c.sound);
    }
    // The two chimes differ; the music loops join (no jump at the seam).
    EXPECT_NE(plat::synthesise(Sound::sound0, rate), plat::synthesise(Sound::sound2, rate));
    for (Sound m : {Sound::sound1, Sound::sound4}) {
        auto s = plat::synthesise(m, rate);
        // When a loop repeats, its last sample is followed by its first; a step under 4000, about
        // an eighth of full scale, is accepted.
        EXPECT_LT(std::abs(static_cast<int>(s.front()) - static_cast<int>(s.back())), 4000);
    }
}

TEST(Synthesis, WavHeaderDescribesTheSamples) {
    std::vector<std::int16_t> samples = {0, 1000, -1000, 32767};
    auto w = plat::wav_file(samples, 22050);
    // A 44-byte header, then four samples of two bytes each.
    ASSERT_EQ(w.size(), 44u + 8u);
    EXPECT_EQ(std::string(w.begin(), w.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(w.begin() + 8, w.begin() + 12), "WAVE");
    // The rate is stored low byte first: 22050 is 0x5622, so the bytes are 0x22, 0x56, 0.
    EXPECT_EQ(w[24] | (w[25] << 8) | (w[26] << 16), 22050);
    EXPECT_EQ(w[40], 8);  // data bytes
    // The fourth sample starts at 44 + 3 * 2 = 50.
    EXPECT_EQ(static_cast<std::int16_t>(w[50] | (w[51] << 8)), 32767);
}

}  // namespace
