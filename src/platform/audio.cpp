/*
 * Turns a sound id into 16-bit samples by pure arithmetic and can pack such samples into an
 * in-memory WAV file. Notes are summed into a buffer of doubles at whatever level they reach, and
 * one scaling pass at the end brings the loudest sample to a chosen peak, so note gains matter
 * only relative to each other. Loops let note tails run past the end into the start, while
 * one-shot sounds cut them off. The recording implementation stands apart from this: it makes no
 * sound and keeps only a call log and one looping flag per sound.
 */
#include "platform/audio.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace plat {

void RecordingAudio::play(Sound s) { log.push_back({Call::Op::Play, s}); }

// Every call is logged, even when the sound is already looping; only the flag is idempotent. Tests
// that count Loop entries therefore see the repeats.
void RecordingAudio::loop(Sound s) {
    log.push_back({Call::Op::Loop, s});
    looping_[static_cast<int>(s)] = true;
}

void RecordingAudio::stop(Sound s) {
    log.push_back({Call::Op::Stop, s});
    looping_[static_cast<int>(s)] = false;
}

// A single play never sets the flag, so this stays false after play alone.
bool RecordingAudio::playing(Sound s) const { return looping_[static_cast<int>(s)]; }

int RecordingAudio::count(Call::Op op, Sound s) const {
    int n = 0;
    for (const auto& c : log)
        if (c.op == op && c.sound == s) ++n;
    return n;
}

namespace {

constexpr double kTau = 2 * std::numbers::pi;

// Equal temperament around note 69 at 440 Hz: 12 steps double the frequency, so 81 gives 880 Hz
// and 57 gives 220 Hz.
double note_hz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Adds one note into `buf` (wrapping round its end, so loops join without a click).
// kind 0: bell (sine + inharmonic partials), 1: soft pluck (harmonics), 2: bass (sine).
// Oscillators and envelopes run as rotations and products per sample (no sin/exp calls).
void add_note(std::vector<double>& buf, int rate, double start_s, double dur_s, int midi, double gain,
              int kind, bool wrap) {
    struct Partial {
        double ratio, level, decay;  // decay: per second
    };
    static const Partial bell[] = {{1, 1, 4.0}, {2.76, 0.35, 10.0}, {5.4, 0.2, 14.0}};
    static const Partial pluck[] = {{1, 1, 3.2}, {2, 0.3, 3.2}, {3, 0.12, 3.2}};
    static const Partial bass[] = {{1, 1, 1.8}};
    const Partial* parts = kind == 0 ? bell : kind == 1 ? pluck : bass;
    // Must match the lengths of the tables above, since `parts` is a bare pointer and carries no
    // size.
    int count = kind == 2 ? 1 : 3;
    double hz = note_hz(midi);
    auto n = static_cast<long>(dur_s * rate);
    auto begin = static_cast<long>(start_s * rate);
    auto size = static_cast<long>(buf.size());
    for (int p = 0; p < count; ++p) {
        double w = kTau * hz * parts[p].ratio / rate;
        double cr = std::cos(w), ci = std::sin(w);
        double re = 1, im = 0;  // the phasor; im is the sine
        // `fall` is the per-sample share of the decay: after `rate` samples the envelope has
        // shrunk by exp(-decay), about 0.018 for a decay of 4.
        double env = parts[p].level * gain, fall = std::exp(-parts[p].decay / rate);
        for (long i = 0; i < n; ++i) {
            long at = begin + i;
            if (at >= size) {
                if (!wrap) break;
                at %= size;
            }
            // Linear fade-in over 1/160 s, and below a fade-out over the last 10 ms; without them
            // a note would start or be cut off with a click. At 44100 Hz the fade-in covers 275
            // samples.
            double attack = i < rate / 160 ? static_cast<double>(i) * 160 / rate : 1.0;
            double left = static_cast<double>(n - i) / rate;
            double tail = left < 0.01 ? left / 0.01 : 1.0;
            buf[static_cast<size_t>(at)] += im * env * attack * tail;
            // The new real part waits in `nr` because the next line still needs the old `re`.
            double nr = re * cr - im * ci;
            im = re * ci + im * cr;
            re = nr;
            env *= fall;
            if ((i & 1023) == 1023) {  // keep the phasor on the unit circle
                double k = 1.0 / std::sqrt(re * re + im * im);
                re *= k;
                im *= k;
            }
        }
    }
}

std::vector<std::int16_t> to_pcm(const std::vector<double>& buf, double peak_target = 0.7) {
    // The tiny floor keeps the division below finite for a silent or empty buffer.
    double peak = 1e-9;
    for (double v : buf) peak = std::max(peak, std::abs(v));
    // With a peak of 2.0 and a target of 0.7, k is about 11468, so the loudest sample becomes
    // 22937.
    double k = peak_target / peak * 32767.0;
    std::vector<std::int16_t> out(buf.size());
    for (size_t i = 0; i < buf.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::clamp(std::lround(buf[i] * k), -32767L, 32767L));
    return out;
}

// An arpeggiated loop over a chord progression: `chords` hold root notes (MIDI), minor
// when negative; `beats_per_chord` beats each; eighth notes.
std::vector<double> music(int rate, double bpm, const std::vector<int>& chords, int beats_per_chord,
                          int pattern_kind) {
    double beat = 60.0 / bpm;
    // Four chords of 4 beats at 100 bpm give 0.6 * 4 * 4 = 9.6 seconds.
    double total = beat * beats_per_chord * static_cast<double>(chords.size());
    std::vector<double> buf(static_cast<size_t>(total * rate), 0.0);
    static const int arp_major[] = {0, 4, 7, 12, 7, 4, 7, 16};
    static const int arp_minor[] = {0, 3, 7, 12, 7, 3, 7, 15};
    for (size_t c = 0; c < chords.size(); ++c) {
        // The sign only marks minor: -69 plays root 69 with the offsets 0, 3, 7, 12.
        int root = std::abs(chords[c]);
        bool minor = chords[c] < 0;
        double t0 = static_cast<double>(c) * beats_per_chord * beat;
        add_note(buf, rate, t0, beat * beats_per_chord, root - 24, 0.55, 2, true);
        int steps = beats_per_chord * 2;
        for (int s = 0; s < steps; ++s) {
            int off = (minor ? arp_minor : arp_major)[s % 8];
            double gain = (s % 2 == 0) ? 0.32 : 0.22;
            // Notes start every half beat but last 1.5 beats, so up to three overlap. The last one
            // runs a full beat past the buffer's end and wraps into the opening.
            add_note(buf, rate, t0 + s * beat / 2, beat * 1.5, root + off, gain, pattern_kind, true);
        }
    }
    return buf;
}

}  // namespace

std::vector<std::int16_t> synthesise(Sound s, int rate) {
    switch (s) {
        case Sound::sound0: {  // discovery chime: a rising major triad of bells
            std::vector<double> buf(static_cast<size_t>(1.0 * rate), 0.0);
            const int notes[] = {84, 88, 91, 96};
            // Each start delay is taken off the length, so all four notes end together at 0.9 s.
            for (int i = 0; i < 4; ++i) add_note(buf, rate, i * 0.09, 0.9 - i * 0.09, notes[i], 1.0 - i * 0.1, 0, false);
            return to_pcm(buf);
        }
        case Sound::sound2: {  // second discovery chime, also the field's opening: a sparkle run
            std::vector<double> buf(static_cast<size_t>(1.2 * rate), 0.0);
            const int notes[] = {79, 84, 86, 91, 96, 98, 103};
            for (int i = 0; i < 7; ++i) add_note(buf, rate, i * 0.055, 1.2 - i * 0.055, notes[i], 0.8, 0, false);
            return to_pcm(buf, 0.6);
        }
        case Sound::sound3: {  // button click: a short tick
            std::vector<double> buf(static_cast<size_t>(0.04 * rate), 0.0);
            // A fixed seed makes the click identical on every call.
            std::uint32_t noise = 12345;
            for (size_t i = 0; i < buf.size(); ++i) {
                double t = static_cast<double>(i) / rate;
                noise = noise * 1103515245u + 12345u;
                // Maps 15 bits of the generator to -1 up to just under 1.
                double n = (static_cast<double>((noise >> 16) & 0x7fff) / 16384.0 - 1.0);
                buf[i] = std::exp(-t * 180.0) * (0.6 * std::sin(kTau * 1800 * t) + 0.4 * n);
            }
            return to_pcm(buf, 0.6);
        }
        case Sound::sound1:  // field music: C  Am  F  G, bright plucks
            return to_pcm(music(rate, 100, {72, -69, 65, 67}, 4, 1), 0.45);
        case Sound::sound4:  // menu music: F  C  G  Am, slower bells
            return to_pcm(music(rate, 80, {65, 72, 67, -69}, 4, 0), 0.45);
    }
    return {};
}

std::vector<std::uint8_t> wav_file(const std::vector<std::int16_t>& samples, int rate) {
    auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
    // 44 is the header size: 12 bytes of RIFF and WAVE, 24 of format chunk, 8 of data chunk
    // header. The writers below share `at` and do not grow the vector, so their call order is the
    // file layout.
    std::vector<std::uint8_t> w(44 + data_bytes, 0);
    size_t at = 0;
    // Shifting out the low byte first gives little-endian output on any host.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) w[at++] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    auto u16 = [&](std::uint16_t v) {
        w[at++] = static_cast<std::uint8_t>(v);
        w[at++] = static_cast<std::uint8_t>(v >> 8);
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) w[at++] = static_cast<std::uint8_t>(t[i]);
    };
    tag("RIFF");
    // Counts everything after this field: two samples make 4 data bytes, 40 here and a 48-byte
    // file.
    u32(36 + data_bytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * 2));
    u16(2);
    u16(16);
    tag("data");
    u32(data_bytes);
    // The unsigned cast keeps the two's complement bits, so -1 is written as FF FF.
    for (std::int16_t s : samples) u16(static_cast<std::uint16_t>(s));
    return w;
}

}  // namespace plat
