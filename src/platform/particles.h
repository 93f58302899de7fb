#pragma once

// Particle systems, types and point emitters. Systems move and draw their own particles
// (also while the instance that made them is deactivated); the world draws each system in
// the draw pass at its depth. Randomness comes from the particle world's own seeded generator.
//
// Conventions: directions and orientations in degrees,
// counter-clockwise, 0 pointing right, 90 up (y grows downwards, so dy = -speed * sin(dir));
// speeds in pixels per step; life in frames.
//
// Birth (`spawn`): size, speed, direction, orientation are uniform reals in [min, max], life a
// uniform integer in [life_min, life_max] (at least 1). Random draws per particle, in order:
// the emitter point (two draws, also for a point region), size, speed, direction, orientation,
// life, wiggle phase, and the start frame (only for an image type with image_random).
//
// Each update, per particle, in this order: size += size_incr and speed += speed_incr (both
// clamped at 0), dir += dir_incr, orient += orient_incr; the gravity velocity grows by
// `gravity` along gravity_dir; the particle moves by its speed along its direction (wiggles
// included) plus the gravity velocity; age += 1; it is removed when its age reaches its life.
//
// Wiggle: the amplitude of a per-particle triangle oscillation (period kWigglePeriod frames,
// random phase) added on top of the base value when it is used and never accumulated.
// Drawn size = max(0, size + wiggle), speed used for moving = max(0, speed + wiggle).
//
// Colour and alpha at t = age / life: one value is constant; two blend from the first to the
// second; three blend first -> second over t in [0, 0.5] and second -> third over [0.5, 1].
//
// Drawing: one Canvas::image call per particle, oldest first: (image or shape image, frame,
// x, y, size * xscale, size * yscale, orientation (+ current direction when relative),
// colour, alpha, Additive or Normal). Particles whose image is not a registered image (a shape
// whose art is unset, -1) are not drawn. Frame for an image type: the start frame (0, or a
// random frame with image_random); with image_animate and image_stretch the frames run once
// over the particle's life; with image_animate alone they advance image_speed frames per
// step, wrapping round.
//
// Invalid ids (destroyed or unknown system, unknown type or emitter) are ignored silently.

#include <cstdint>
#include <random>
#include <vector>

#include "platform/canvas.h"
#include "platform/types.h"

namespace plat {

enum class PartShape { Pixel, Disk, Square, Line, Star, Circle, Ring, Sphere, Flare, Spark,
                       Explosion, Cloud, Smoke, Snow };

struct ParticleType {
    // Look: a standard shape, or an image (then `shape` is ignored).
    PartShape shape = PartShape::Pixel;
    int image = -1;
    bool image_animate = false;  // run through the image's frames over the particle's life
    bool image_stretch = false;
    bool image_random = false;   // start at a random frame
    double image_speed = 1;      // frames per step when animated and not stretched

    double size_min = 1, size_max = 1, size_incr = 0, size_wiggle = 0;
    double xscale = 1, yscale = 1;

    int colors = 1;  // 1 to 3, spread evenly over the life
    Color color[3] = {kWhite, kWhite, kWhite};
    int alphas = 1;  // 1 to 3, spread evenly over the life
    double alpha[3] = {1, 1, 1};
    bool additive = false;

    double speed_min = 0, speed_max = 0, speed_incr = 0, speed_wiggle = 0;
    double dir_min = 0, dir_max = 0, dir_incr = 0, dir_wiggle = 0;
    double gravity = 0, gravity_dir = 270;
    double orient_min = 0, orient_max = 0, orient_incr = 0, orient_wiggle = 0;
    bool orient_relative = false;  // add the direction of motion

    int life_min = 100, life_max = 100;  // frames
};

struct Particle {
    int type = 0;
    double x = 0, y = 0;
    double size = 1, speed = 0, dir = 0, orient = 0;
    double hspeed_g = 0, vspeed_g = 0;  // accumulated gravity
    int age = 0, life = 1;
    double frame0 = 0;
    double wiggle_phase = 0;
};

enum class EmitterShape { Rectangle, Ellipse, Diamond, Line };

struct Emitter {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    EmitterShape shape = EmitterShape::Rectangle;
    bool alive = true;
};

struct ParticleSystem {
    double depth = 0;
    bool alive = true;
    bool automatic_draw = true;
    std::vector<Particle> particles;
    std::vector<Emitter> emitters;
};

class ParticleWorld {
public:
    explicit ParticleWorld(std::uint32_t seed = 12345);

    int system_create(double depth = 0);
    void system_destroy(int sys);
    void system_depth(int sys, double depth);
    bool system_exists(int sys) const;

    int type_create();
    bool type_exists(int t) const { return t >= 0 && static_cast<size_t>(t) < types_.size(); }
    ParticleType& type(int t) { return types_.at(static_cast<size_t>(t)); }
    const ParticleType& type(int t) const { return types_.at(static_cast<size_t>(t)); }

    int emitter_create(int sys);
    void emitter_destroy(int sys, int em);
    bool emitter_exists(int sys, int em) const;
    void emitter_region(int sys, int em, double x1, double x2, double y1, double y2,
                        EmitterShape shape = EmitterShape::Rectangle);
    void emitter_burst(int sys, int em, int type, int n);
    void create_particles(int sys, double x, double y, int type, int n);

    // Moves every particle of every system one frame on and removes the expired ones.
    void update();
    // Draws one system's particles (oldest first).
    void draw(int sys, Canvas& c) const;

    // Removes every particle of one system (the system, its emitters and depth stay).
    void system_clear_particles(int sys);

    int particle_count(int sys) const;
    int particle_count() const;
    const ParticleSystem& system(int sys) const { return systems_.at(static_cast<size_t>(sys)); }
    size_t system_slots() const { return systems_.size(); }

    // Forgets every system, type and emitter (when a room is left).
    void clear();
    void seed(std::uint32_t s) { rng_.seed(s); }

    static constexpr double kWigglePeriod = 12;  // frames

    // The image used for a standard shape (set by whoever registers the art), or -1.
    static int& shape_image(PartShape s);

private:
    double rand_range(double lo, double hi);  // uniform real in [lo, hi] (either order)
    int rand_int(int lo, int hi);             // uniform integer in [lo, hi] (either order)
    void spawn(ParticleSystem& s, double x, double y, int type);
    ParticleSystem* sys_ptr(int sys);
    const ParticleSystem* sys_ptr(int sys) const;

    std::vector<ParticleSystem> systems_;
    std::vector<ParticleType> types_;
    std::mt19937 rng_;
};

}  // namespace plat
