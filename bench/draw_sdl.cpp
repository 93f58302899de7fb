// Drawing cost of a full field with the software renderer onto a 480 x 800 surface:
// background, 140 tokens with name labels, 9 lines of 8 px, 500 additive particles
// (rotated, scaled, tinted). Particles are star sparkles of the game's sizes (0.1 to 0.3 of
// the 64 px shape, 6 to 19 px); BM_FullFieldLargeParticles draws them twice as large, and
// BM_FullFieldGrowingParticles changes their sizes every frame.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "pieces/element_table.h"
#include "platform/art_table.h"
#include "platform/images.h"
#include "platform/particles.h"
#include "platform/sdl/headless.h"

namespace {

struct Field {
    struct Token {
        int image;
        double x, y;
        const char* ru;
        const char* en;
    };
    std::vector<Token> tokens;
    struct Part {
        double x, y, size, angle, alpha;
        plat::Color color;
    };
    std::vector<Part> parts;
    int background, star;

    explicit Field(double particle_scale = 1) {
        plat::art::register_art();
        background = plat::images().find("sprite33");
        star = plat::ParticleWorld::shape_image(plat::PartShape::Star);
        int i = 0;
        for (const auto& e : pieces::elements()) {
            double x = 40 + (i % 10) * 44, y = 40 + (i / 10) * 52;
            tokens.push_back({plat::images().find(plat::art::piece_image_name(e.object)), x, y, e.name_ru, e.name_en});
            ++i;
        }
        for (int f = 0; f < 9; ++f)
            tokens.push_back({plat::images().find(std::string("spr_object12") + (f ? std::to_string(f) : "")), 60.0 + f * 45,
                              760, "", ""});
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> u(0, 1);
        for (int p = 0; p < 500; ++p)
            parts.push_back({u(rng) * 480, u(rng) * 800, (0.1 + u(rng) * 0.2) * particle_scale, u(rng) * 360, 0.3 + u(rng) * 0.6,
                             plat::rgb(184, 81 + p % 100, 188)});
    }

    // grow: particle sizes change every frame (as the game's sparkles do), so no two frames
    // draw the same sizes.
    void draw(plat::Canvas& c, double t, bool grow = false) const {
        c.begin_frame(plat::View{0, 0, 480, 800}, 480, 800);
        c.image(background, 0, 0, 0, 1, 1, 0, plat::kWhite, 1, plat::BlendMode::Normal);
        for (int l = 0; l < 9; ++l) {
            double a = t + l * 0.7;
            c.line(240, 400, 240 + 300 * std::cos(a), 400 + 300 * std::sin(a), 8, plat::rgb(255, 205, 7), 1);
        }
        for (const auto& k : tokens) {
            c.image(k.image, 0, k.x, k.y, 0.5, 0.5, 0, plat::kWhite, 1, plat::BlendMode::Normal);
            if (*k.ru) {
                c.text(plat::Font::font02, k.ru, k.x, k.y + 22, plat::HAlign::Center, plat::VAlign::Middle, plat::kWhite, 1,
                       0.6, 0.6, 0);
            }
        }
        for (const auto& p : parts) {
            double size = grow ? p.size * (1 + std::fmod(t * 7 + p.angle, 1.0)) : p.size;
            c.image(star, 0, p.x, p.y, size, size, p.angle + t * 10, p.color, p.alpha, plat::BlendMode::Additive);
        }
        c.end_frame();
    }
};

void full_field(benchmark::State& state, double particle_scale, bool grow = false) {
    plat::sdl::Headless h(480, 800);
    Field field(particle_scale);
    double t = 0;
    field.draw(h.canvas(), t, grow);  // textures painted and labels cached before timing
    h.flush();
    for (auto _ : state) {
        h.clear();
        field.draw(h.canvas(), t += 0.01, grow);
        h.flush();
    }
    state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
void BM_FullField(benchmark::State& state) { full_field(state, 1); }
BENCHMARK(BM_FullField)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FullFieldLargeParticles(benchmark::State& state) { full_field(state, 2); }
BENCHMARK(BM_FullFieldLargeParticles)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FullFieldGrowingParticles(benchmark::State& state) { full_field(state, 1, true); }
BENCHMARK(BM_FullFieldGrowingParticles)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Without the particles, to see what they cost.
void BM_TokensAndLabelsOnly(benchmark::State& state) {
    plat::sdl::Headless h(480, 800);
    Field field;
    field.parts.clear();
    field.draw(h.canvas(), 0);
    for (auto _ : state) {
        h.clear();
        field.draw(h.canvas(), 0);
        h.flush();
    }
}
BENCHMARK(BM_TokensAndLabelsOnly)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
