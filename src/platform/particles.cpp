/*
 * Simulates and draws particles held in systems, with looks and motion read from shared types.
 * Bursts and direct creation both go through `spawn`, which draws a particle's starting values
 * from the one generator; `update` then ages and moves it, and `draw` derives its frame, colour
 * and alpha from its age without changing it. Ids are indices into vectors, so destroyed systems
 * and emitters keep their slots and are only marked dead. The order of random draws is part of the
 * behaviour: adding or moving one changes every later particle for the same seed.
 */
#include "platform/particles.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/images.h"

namespace plat {

namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

// Triangle wave in [-1, 1]: -1 at phase 0, +1 at phase 0.5. `offset` decorrelates the four
// wiggled values of one particle, which share one random phase.
inline double wiggle_wave(const Particle& p, double offset) {
    // Only the fractional part of the phase counts, so the wave repeats without stored state. With
    // phase 0.25, offset 0 and age 3, t is 0.25 + 3/12 = 0.5 and the result is +1.
    double t = p.wiggle_phase + offset + p.age * (1.0 / ParticleWorld::kWigglePeriod);
    double f = t - std::floor(t);
    return 1.0 - 4.0 * std::fabs(f - 0.5);
}

constexpr double kWiggleSize = 0.0, kWiggleSpeed = 0.25, kWiggleDir = 0.5, kWiggleOrient = 0.75;

// The wiggle goes into the returned value and not into `p.dir`, so it can't build up over the
// steps.
inline double current_dir(const ParticleType& t, const Particle& p) {
    return t.dir_wiggle != 0 ? p.dir + t.dir_wiggle * wiggle_wave(p, kWiggleDir) : p.dir;
}

// Blends in floating point, then rounds and clamps to a byte: 200 towards 100 at t = 0.25 gives
// 175.
inline std::uint8_t lerp8(std::uint8_t a, std::uint8_t b, double t) {
    double v = a + (static_cast<double>(b) - a) * t;
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

inline Color lerp(Color a, Color b, double t) {
    return Color{lerp8(a.r, b.r, t), lerp8(a.g, b.g, t), lerp8(a.b, b.b, t)};
}

// Value over life for 1 to 3 keys (start; start, end; start, middle, end).
template <class T, class F>
T over_life(const T* keys, int n, double t, F mix) {
    // With three keys each half of the life is stretched to a full 0..1 blend: t = 0.75 mixes the
    // second and third key at 0.5. The caller must keep n within the array.
    if (n <= 1) return keys[0];
    if (n == 2) return mix(keys[0], keys[1], t);
    if (t < 0.5) return mix(keys[0], keys[1], t * 2.0);
    return mix(keys[1], keys[2], t * 2.0 - 1.0);
}

}  // namespace

ParticleWorld::ParticleWorld(std::uint32_t seed) : rng_(seed) {}

int& ParticleWorld::shape_image(PartShape s) {
    // One table shared by all worlds, filled with -1 on first use. Its size comes from Snow being
    // the last enumerator, so a shape added after Snow must take over that role here or `at`
    // throws.
    static std::array<int, static_cast<size_t>(PartShape::Snow) + 1> table = [] {
        std::array<int, static_cast<size_t>(PartShape::Snow) + 1> a{};
        a.fill(-1);
        return a;
    }();
    return table.at(static_cast<size_t>(s));
}

double ParticleWorld::rand_range(double lo, double hi) {
    // Our own mapping rather than std::uniform_real_distribution, whose output differs between
    // standard libraries: the same seed gives the same particles everywhere.
    double u = static_cast<double>(rng_()) * (1.0 / 4294967295.0);
    // The draw is divided by its largest value, so both ends can occur. A reversed range works
    // too, as the difference is then negative.
    return lo + (hi - lo) * u;
}

int ParticleWorld::rand_int(int lo, int hi) {
    if (hi < lo) std::swap(lo, hi);
    // Widened to 64 bits because the full int range spans 2^32 values, which a 32-bit count can't
    // hold.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    // Scales one 32-bit draw to 0..span-1 by multiply and shift: with span 4, a draw of 3221225472
    // (three quarters of 2^32) gives 3. It takes exactly one draw, whatever the range.
    std::uint64_t r = (static_cast<std::uint64_t>(rng_()) * span) >> 32;
    return static_cast<int>(lo + static_cast<std::int64_t>(r));
}

// Null for an id out of range or a destroyed system. The pointer goes into `systems_`, so don't
// keep it across `system_create`, which may reallocate.
ParticleSystem* ParticleWorld::sys_ptr(int sys) {
    if (sys < 0 || static_cast<size_t>(sys) >= systems_.size()) return nullptr;
    ParticleSystem& s = systems_[static_cast<size_t>(sys)];
    return s.alive ? &s : nullptr;
}

const ParticleSystem* ParticleWorld::sys_ptr(int sys) const {
    if (sys < 0 || static_cast<size_t>(sys) >= systems_.size()) return nullptr;
    const ParticleSystem& s = systems_[static_cast<size_t>(sys)];
    return s.alive ? &s : nullptr;
}

// --- Systems ------------------------------------------------------------------------------

int ParticleWorld::system_create(double depth) {
    ParticleSystem s;
    s.depth = depth;
    s.particles.reserve(64);
    systems_.push_back(std::move(s));
    return static_cast<int>(systems_.size() - 1);
}

void ParticleWorld::system_destroy(int sys) {
    ParticleSystem* s = sys_ptr(sys);
    if (!s) return;
    // The slot stays in the vector so that the ids of later systems keep their meaning.
    s->alive = false;
    s->particles = {};
    s->emitters = {};
}

void ParticleWorld::system_depth(int sys, double depth) {
    if (ParticleSystem* s = sys_ptr(sys)) s->depth = depth;
}

bool ParticleWorld::system_exists(int sys) const { return sys_ptr(sys) != nullptr; }

void ParticleWorld::system_clear_particles(int sys) {
    if (ParticleSystem* s = sys_ptr(sys)) s->particles.clear();
}

int ParticleWorld::particle_count(int sys) const {
    const ParticleSystem* s = sys_ptr(sys);
    return s ? static_cast<int>(s->particles.size()) : 0;
}

int ParticleWorld::particle_count() const {
    size_t n = 0;
    for (const ParticleSystem& s : systems_)
        if (s.alive) n += s.particles.size();
    return static_cast<int>(n);
}

// Ids start from 0 again afterwards, so an id kept from before may name a new system or type. The
// generator carries on from its current state.
void ParticleWorld::clear() {
    systems_.clear();
    types_.clear();
}

// --- Types ----------------------------------------------------------------------------------

int ParticleWorld::type_create() {
    // May reallocate `types_`, which invalidates references obtained earlier from `type()`.
    types_.emplace_back();
    return static_cast<int>(types_.size() - 1);
}

// --- Emitters -------------------------------------------------------------------------------

int ParticleWorld::emitter_create(int sys) {
    ParticleSystem* s = sys_ptr(sys);
    if (!s) return -1;
    s->emitters.emplace_back();
    return static_cast<int>(s->emitters.size() - 1);
}

bool ParticleWorld::emitter_exists(int sys, int em) const {
    const ParticleSystem* s = sys_ptr(sys);
    return s && em >= 0 && static_cast<size_t>(em) < s->emitters.size() &&
           s->emitters[static_cast<size_t>(em)].alive;
}

void ParticleWorld::emitter_destroy(int sys, int em) {
    if (!emitter_exists(sys, em)) return;
    systems_[static_cast<size_t>(sys)].emitters[static_cast<size_t>(em)].alive = false;
}

void ParticleWorld::emitter_region(int sys, int em, double x1, double x2, double y1, double y2,
                                   EmitterShape shape) {
    if (!emitter_exists(sys, em)) return;
    Emitter& e = systems_[static_cast<size_t>(sys)].emitters[static_cast<size_t>(em)];
    e.x1 = x1;
    e.x2 = x2;
    e.y1 = y1;
    e.y2 = y2;
    e.shape = shape;
}

void ParticleWorld::emitter_burst(int sys, int em, int type, int n) {
    if (!emitter_exists(sys, em) || !type_exists(type) || n <= 0) return;
    ParticleSystem& s = systems_[static_cast<size_t>(sys)];
    const Emitter e = s.emitters[static_cast<size_t>(em)];
    const double cx = (e.x1 + e.x2) * 0.5, cy = (e.y1 + e.y2) * 0.5;
    // Half extents turn negative when the corners are swapped, which only mirrors the points
    // within the same region.
    const double hw = (e.x2 - e.x1) * 0.5, hh = (e.y2 - e.y1) * 0.5;
    for (int i = 0; i < n; ++i) {
        // Two uniform draws per particle for every shape, so the stream stays predictable.
        double a = rand_range(-1, 1), b = rand_range(-1, 1);
        double x = cx, y = cy;
        switch (e.shape) {
        case EmitterShape::Rectangle:
            x = cx + a * hw;
            y = cy + b * hh;
            break;
        case EmitterShape::Ellipse: {
            // Uniform over the ellipse's area: radius sqrt(u), angle uniform.
            double r = std::sqrt((a + 1) * 0.5), th = b * 3.14159265358979323846;
            // The square root keeps the centre from crowding: a = -0.5 gives u = 0.25 and r = 0.5,
            // and half the radius encloses a quarter of the area.
            x = cx + r * std::cos(th) * hw;
            y = cy + r * std::sin(th) * hh;
            break;
        }
        case EmitterShape::Diamond:
            // The square [-1,1]^2 turned by 45 degrees and halved is the unit diamond |u|+|v|<=1.
            x = cx + (a + b) * 0.5 * hw;
            // The square's corners land on the tips: a = b = 1 gives (1, 0), while a = 1, b = -1
            // gives (0, 1).
            y = cy + (a - b) * 0.5 * hh;
            break;
        // Only `a` is used here. The line runs from (x1, y1) to (x2, y2), so swapping just one
        // pair of coordinates selects the other diagonal.
        case EmitterShape::Line: {
            double t = (a + 1) * 0.5;
            x = e.x1 + (e.x2 - e.x1) * t;
            y = e.y1 + (e.y2 - e.y1) * t;
            break;
        }
        }
        spawn(s, x, y, type);
    }
}

void ParticleWorld::create_particles(int sys, double x, double y, int type, int n) {
    ParticleSystem* s = sys_ptr(sys);
    if (!s || !type_exists(type)) return;
    for (int i = 0; i < n; ++i) {
        rand_range(0, 1);  // keep the stream in step with an emitter burst at a point
        rand_range(0, 1);
        spawn(*s, x, y, type);
    }
}

// --- Particles --------------------------------------------------------------------------------

void ParticleWorld::spawn(ParticleSystem& s, double x, double y, int type) {
    // The index isn't checked here; both callers test `type_exists` first.
    const ParticleType& t = types_[static_cast<size_t>(type)];
    Particle p;
    p.type = type;
    p.x = x;
    p.y = y;
    p.size = std::max(0.0, rand_range(t.size_min, t.size_max));
    p.speed = std::max(0.0, rand_range(t.speed_min, t.speed_max));
    p.dir = rand_range(t.dir_min, t.dir_max);
    p.orient = rand_range(t.orient_min, t.orient_max);
    // At least 1, because `draw` divides the age by the life.
    p.life = std::max(1, rand_int(t.life_min, t.life_max));
    p.wiggle_phase = rand_range(0, 1);
    p.frame0 = 0;
    if (t.image >= 0 && t.image_random && images().valid(t.image))
        p.frame0 = rand_int(0, images().info(t.image).frames - 1);
    s.particles.push_back(p);
}

void ParticleWorld::update() {
    for (ParticleSystem& s : systems_) {
        if (!s.alive || s.particles.empty()) continue;
        // Type data and the gravity vector are recomputed only when the type changes from one
        // particle to the next; -1 matches no valid type, so the first particle always loads them.
        int last_type = -1;
        const ParticleType* t = nullptr;
        double gx = 0, gy = 0;
        for (Particle& p : s.particles) {
            if (p.type != last_type) {
                last_type = p.type;
                t = &types_[static_cast<size_t>(p.type)];
                gx = t->gravity * std::cos(t->gravity_dir * kDegToRad);
                // Negated because y grows downwards: at 270 degrees the sine is -1, so positive
                // gravity adds a positive, downward velocity.
                gy = -t->gravity * std::sin(t->gravity_dir * kDegToRad);
            }
            p.size = std::max(0.0, p.size + t->size_incr);
            p.speed = std::max(0.0, p.speed + t->speed_incr);
            p.dir += t->dir_incr;
            p.orient += t->orient_incr;
            p.hspeed_g += gx;
            p.vspeed_g += gy;
            double v = p.speed;
            // The wiggled speed lives in `v` alone; `p.speed` keeps the base value for the next
            // step.
            if (t->speed_wiggle != 0)
                v = std::max(0.0, v + t->speed_wiggle * wiggle_wave(p, kWiggleSpeed));
            if (v != 0) {
                double d = current_dir(*t, p) * kDegToRad;
                p.x += v * std::cos(d);
                p.y -= v * std::sin(d);
            }
            p.x += p.hspeed_g;
            p.y += p.vspeed_g;
            ++p.age;
        }
        auto expired = [](const Particle& p) { return p.age >= p.life; };
        // `remove_if` keeps the survivors in order, which the oldest-first drawing depends on.
        s.particles.erase(std::remove_if(s.particles.begin(), s.particles.end(), expired),
                          s.particles.end());
    }
}

void ParticleWorld::draw(int sys, Canvas& c) const {
    const ParticleSystem* s = sys_ptr(sys);
    if (!s) return;
    const ImageRegistry& reg = images();
    int last_type = -1;
    const ParticleType* t = nullptr;
    int img = -1, frames = 1;
    for (const Particle& p : s->particles) {
        if (p.type != last_type) {
            last_type = p.type;
            t = &types_[static_cast<size_t>(p.type)];
            // A type with its own image never falls back to the shape's art, even if that image
            // turns out not to be registered.
            img = t->image >= 0 ? t->image : shape_image(t->shape);
            if (!reg.valid(img)) img = -1;
            frames = img >= 0 ? std::max(1, reg.info(img).frames) : 1;
        }
        if (img < 0) continue;

        // Stays below 1 after an update, since particles that reached their life are gone. A
        // stretched run therefore ends on the last frame: 8 frames at age 10 of 20 add 4.
        const double life_t = static_cast<double>(p.age) / p.life;
        int frame = 0;
        if (t->image >= 0) {
            double f = p.frame0;
            if (t->image_animate)
                f += t->image_stretch ? std::floor(life_t * frames) : std::floor(p.age * t->image_speed);
            // Wraps both ways: with 8 frames, 10 becomes 2, and -3 from a negative image speed
            // becomes 5.
            long fi = static_cast<long>(f) % frames;
            frame = static_cast<int>(fi < 0 ? fi + frames : fi);
        }

        double size = p.size;
        if (t->size_wiggle != 0)
            size = std::max(0.0, size + t->size_wiggle * wiggle_wave(p, kWiggleSize));
        double angle = p.orient;
        if (t->orient_wiggle != 0) angle += t->orient_wiggle * wiggle_wave(p, kWiggleOrient);
        if (t->orient_relative) angle += current_dir(*t, p);

        // The key count is clamped so that a type set to 0 or 5 colours still reads inside its
        // three-element array.
        Color col = over_life(t->color, std::clamp(t->colors, 1, 3), life_t,
                              [](Color a, Color b, double u) { return lerp(a, b, u); });
        double alpha = over_life(t->alpha, std::clamp(t->alphas, 1, 3), life_t,
                                 [](double a, double b, double u) { return a + (b - a) * u; });
        alpha = std::clamp(alpha, 0.0, 1.0);

        c.image(img, frame, p.x, p.y, size * t->xscale, size * t->yscale, angle, col, alpha,
                t->additive ? BlendMode::Additive : BlendMode::Normal);
    }
}

}  // namespace plat
