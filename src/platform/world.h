#pragma once

// The frame loop over rooms, kinds and instances.
//
// A kind is a name, an optional parent, a default depth, an image, a mask and a table of
// handlers; instances of a kind carry the per-instance state the engine knows (position, depth,
// image state, alarms) plus one block of variables of the game's own (`Vars`). Like objects
// differ only in data: many kinds may share one handler table and one variables type.
//
// Frame phases, each over a snapshot of the active instances taken at its start:
// frame start (previous positions), alarms, pointer (presses on instances, presses anywhere,
// releases on instances, releases anywhere, wheel, gestures), step, collision, end step,
// animation, particles, draw (largest depth first), draw end (same order).
// An instance destroyed or deactivated during a phase is skipped at once and is invisible to
// every query; one created during a phase joins from the next phase.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio.h"
#include "platform/canvas.h"
#include "platform/images.h"
#include "platform/input.h"
#include "platform/types.h"

namespace plat {

class World;
struct Instance;
class ParticleWorld;

using KindId = int;
inline constexpr KindId kNoKind = -1;

// A kind's own block of variables. Survives a change of kind.
struct Vars {
    virtual ~Vars() = default;
};

enum class Ev {
    Create,
    Destroy,
    GameStart,
    RoomStart,
    Step,
    EndStep,
    Draw,
    DrawEnd,
    AnimationEnd,
    PressOn,     // left press with the pointer over the instance's mask
    ReleaseOn,   // left release with the pointer over the instance's mask
    PressAny,    // left press anywhere
    ReleaseAny,  // left release anywhere
    WheelUp,
    WheelDown,
    DragStart,
    DragEnd,
    PinchStart,
    PinchIn,
    PinchOut,
    PinchEnd,
    Count
};
inline constexpr int kEventCount = static_cast<int>(Ev::Count);
inline constexpr int kAlarmCount = 4;

using Handler = std::function<void(World&, Instance&)>;
using CollisionHandler = std::function<void(World&, Instance& self, Instance& other)>;

// Mask choice of a kind.
inline constexpr int kMaskFromImage = -1;  // the instance's own image
inline constexpr int kNoMask = -2;         // never collides, never hit by the pointer

struct KindDef {
    std::string name;
    std::string parent;  // empty: none
    double depth = 0;
    std::string image;      // empty: none
    int mask = kMaskFromImage;  // or an image id
    bool solid = false;
    bool visible = true;    // false: no default draw
    double image_speed = 1;
    // Pointer events on instances go to kinds of a lower rank first (inherited when unset).
    int pointer_rank = -1;
    std::function<std::unique_ptr<Vars>()> make_vars;  // inherited when unset
};

struct Kind {
    KindId id = kNoKind;
    std::string name;
    KindId parent = kNoKind;
    double depth = 0;
    int image = -1;
    int mask = kMaskFromImage;
    bool solid = false;
    bool visible = true;
    double image_speed = 1;
    int pointer_rank = -1;
    std::function<std::unique_ptr<Vars>()> make_vars;
    // Parent and image are named; the names are resolved before the first frame, so kinds
    // may be defined in any order and images registered after the kinds that use them.
    std::string parent_name;
    std::string image_name;

    std::array<Handler, kEventCount> own{};
    std::array<Handler, kAlarmCount> own_alarm{};
    std::vector<std::pair<KindId, CollisionHandler>> own_collisions;

    // Resolved tables, child first then parent (filled by World::finalize_kinds).
    std::array<const Handler*, kEventCount> on{};
    std::array<const Handler*, kAlarmCount> alarm{};
    std::vector<std::pair<KindId, const CollisionHandler*>> collisions;
    std::vector<KindId> ancestors;  // self first
    std::vector<KindId> self_and_descendants;
    int rank = 1;
};

struct Instance {
    int id = 0;             // unique within the world, never reused
    std::uint64_t serial = 0;  // creation order
    KindId kind = kNoKind;
    bool alive = true;
    bool active = true;

    double x = 0, y = 0;
    double xprevious = 0, yprevious = 0;
    double xstart = 0, ystart = 0;
    double depth = 0;

    int image = -1;
    double frame = 0;
    double image_speed = 1;
    double xscale = 1, yscale = 1;
    double angle = 0;
    Color blend = kWhite;
    double alpha = 1;

    std::array<int, kAlarmCount> alarm{-1, -1, -1, -1};

    std::unique_ptr<Vars> vars;

    template <class T>
    T& v() {
        return static_cast<T&>(*vars);
    }
    template <class T>
    T* try_v() {
        return dynamic_cast<T*>(vars.get());
    }
    int image_frame() const;
};

struct Placement {
    std::string kind;
    double x = 0, y = 0;
};

struct RoomDef {
    std::string name;
    int w = 480, h = 800;
    View view{};
    std::vector<Placement> instances;  // created in this order on entry
    std::function<void(World&)> on_enter;  // the room's entry actions, after game start
};

// Pointer state of the frame, after the backend's events were applied.
struct PointerState {
    double sx = 0, sy = 0;  // display coordinates
    bool held = false;
    bool pressed = false;   // left went down this frame
    bool released = false;  // left went up this frame
    int wheel_up = 0, wheel_down = 0;
    std::vector<Gesture> gestures;
    double press_sx = 0, press_sy = 0, release_sx = 0, release_sy = 0;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- Kinds -------------------------------------------------------------------------
    KindId define(KindDef def);
    KindId kind(std::string_view name) const;  // kNoKind when unknown
    const Kind& kind_info(KindId k) const { return kinds_.at(static_cast<size_t>(k)); }
    Kind& kind_mut(KindId k) { return kinds_.at(static_cast<size_t>(k)); }
    size_t kind_count() const { return kinds_.size(); }
    void on(KindId k, Ev e, Handler h);
    void on_alarm(KindId k, int index, Handler h);
    void on_collision(KindId k, KindId other, CollisionHandler h);
    bool is_a(KindId k, KindId ancestor) const;
    // Rebuilds the resolved tables; called automatically before the first frame and when
    // kinds change, so callers never need it.
    void finalize_kinds();

    // --- Rooms -------------------------------------------------------------------------
    int add_room(RoomDef room);
    int room_index(std::string_view name) const;
    int room() const { return room_; }
    const RoomDef& room_def() const { return rooms_.at(static_cast<size_t>(room_)); }
    int room_w() const { return room_w_; }
    int room_h() const { return room_h_; }
    // Enters a room now (use before the first frame); later changes go through goto_*.
    void start(std::string_view room = {});
    void goto_room(std::string_view name);
    void goto_next();
    // Ends the game at the end of this frame; `status` is what the process ends with.
    void end_game(int status = 0) {
        end_requested_ = true;
        exit_status_ = status;
    }
    bool ended() const { return ended_; }
    int exit_status() const { return exit_status_; }

    // --- Instances ---------------------------------------------------------------------
    Instance* create(KindId k, double x, double y);
    Instance* create(std::string_view kind, double x, double y);
    void destroy(Instance& i);
    void destroy_all(KindId k);
    bool exists(KindId k) const { return first(k) != nullptr; }
    int count(KindId k) const;
    // The earliest-created active instance of the kind (or of a kind descending from it).
    Instance* first(KindId k) const;
    Instance* find_id(int id) const;
    // Runs `fn` for every active instance of the kind (descendants included), in creation
    // order, over a snapshot; instances removed meanwhile are skipped.
    void for_each(KindId k, const std::function<void(Instance&)>& fn);
    void for_all(const std::function<void(Instance&)>& fn);
    std::vector<Instance*> instances_of(KindId k) const;
    // Keeps the instance's variables; runs no handler; takes the new kind's image and tables.
    void change_kind(Instance& i, KindId k);
    void deactivate_all_except(const Instance* self, const std::vector<KindId>& keep);
    void reactivate_all();
    void reactivate_kind(KindId k);
    void snap(Instance& i, double hsnap, double vsnap);
    size_t instance_count() const;  // alive, active or not

    // --- Collision (box masks) ---------------------------------------------------------
    bool has_mask(const Instance& i) const;
    // Box of the instance's mask as if it stood at (x, y). False when it has no mask.
    bool bbox(const Instance& i, double x, double y, Rect& out) const;
    Instance* overlap(const Instance& self, double x, double y, KindId k) const;
    Instance* any_overlap(const Instance& self, double x, double y) const;
    Instance* at_point(double px, double py, KindId k) const;
    bool place_free(const Instance& self, double x, double y) const;
    // Steps 1 px at a time along `dir` (degrees, counter-clockwise) at most `max_dist`
    // pixels, stopping at the first position overlapping nothing; stays at the last step
    // when none is free. Returns true when it found a free position.
    bool step_out(Instance& self, double dir, double max_dist);

    // --- Pointer -----------------------------------------------------------------------
    void push_input(const PointerEvent& e);
    double mouse_x() const;  // room coordinates, live through the view
    double mouse_y() const;
    bool left_pressed() const { return ptr_.pressed; }
    bool left_released() const { return ptr_.released; }
    bool left_held() const { return ptr_.held; }
    bool wheel_up() const { return ptr_.wheel_up > 0; }
    bool wheel_down() const { return ptr_.wheel_down > 0; }
    // Forgets this frame's already-seen presses, releases, wheel and gestures.
    void clear_input();
    const PointerState& pointer() const { return ptr_; }

    // --- View and display --------------------------------------------------------------
    View& view() { return view_; }
    const View& view() const { return view_; }
    void set_display(int w, int h);
    int display_w() const { return display_w_; }
    int display_h() const { return display_h_; }

    // --- Drawing (use inside draw and draw-end handlers) --------------------------------
    void set_canvas(Canvas* c) { canvas_ = c; }
    Canvas& canvas();
    void draw_self(const Instance& i);
    void draw_image(int image, int frame, double x, double y, double xscale = 1,
                    double yscale = 1, double angle = 0, Color blend = kWhite,
                    double alpha = 1, BlendMode mode = BlendMode::Normal);
    void draw_text(Font font, std::string_view s, double x, double y, double xscale = 1,
                   double yscale = 1, double angle = 0);
    void draw_line(double x1, double y1, double x2, double y2, double width);
    void draw_rect(double x1, double y1, double x2, double y2);
    void set_color(Color c) { draw_color_ = c; }
    void set_alpha(double a);
    void set_halign(HAlign a) { halign_ = a; }
    void set_valign(VAlign a) { valign_ = a; }
    Color draw_color() const { return draw_color_; }
    double draw_alpha() const { return draw_alpha_; }

    // --- Sound, particles, services ------------------------------------------------------
    void set_audio(Audio* a) { audio_ = a; }
    Audio& audio();
    ParticleWorld& particles() { return *particles_; }

    // The game's own long-lived state, one object per type, created on first use.
    template <class T>
    T& service() {
        const size_t slot = service_slot<T>();
        if (slot >= services_.size()) services_.resize(slot + 1);
        std::shared_ptr<void>& s = services_[slot];
        if (!s) s = std::make_shared<T>();
        return *static_cast<T*>(s.get());
    }
    template <class T>
    void set_service(std::shared_ptr<T> s) {
        const size_t slot = service_slot<T>();
        if (slot >= services_.size()) services_.resize(slot + 1);
        services_[slot] = std::move(s);
    }

    // --- The frame ---------------------------------------------------------------------
    void frame();
    std::uint64_t frame_number() const { return frame_no_; }
    // The phase running now (for tests and assertions).
    enum class Phase { Idle, FrameStart, Alarm, Pointer, Step, Collision, EndStep, Animation,
                       Draw, DrawEnd, RoomEntry };
    Phase phase() const { return phase_; }

private:
    struct DrawItem;
    std::vector<Instance*> snapshot() const;
    void dispatch(Instance& i, Ev e);
    bool live(const Instance* i) const { return i && i->alive && i->active; }
    void enter_room(int index);
    void leave_room();
    void compact();
    void apply_input();
    void pointer_phase();
    void deliver_on(Ev e, double sx, double sy);
    void deliver_any(Ev e);
    void draw_phase(Ev e);
    void ensure_final();
    // The box of instance i at (x, y) for its kind's mask choice. Hot: every overlap test
    // ends here.
    bool box_with(int mask, const Instance& i, double x, double y, Rect& out) const {
        if (mask == kNoMask) return false;
        int img = mask == kMaskFromImage ? i.image : mask;
        if (img < 0 || static_cast<size_t>(img) >= image_reg_->size()) return false;
        const ImageRegistry::Geom& g = image_reg_->geom()[img];
        if (g.w <= 0 || g.h <= 0 || i.xscale == 0 || i.yscale == 0) return false;
        double a = x - g.ox * i.xscale, b = a + g.w * i.xscale;
        double c = y - g.oy * i.yscale, d = c + g.h * i.yscale;
        out.x1 = a < b ? a : b;
        out.x2 = a < b ? b : a;
        out.y1 = c < d ? c : d;
        out.y2 = c < d ? d : c;
        return true;
    }

    std::vector<Kind> kinds_;
    // Looked up by string_view without making a string.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, KindId, NameHash, std::equal_to<>> kind_by_name_;
    bool kinds_dirty_ = true;

    std::vector<RoomDef> rooms_;
    int room_ = -1;
    int room_w_ = 0, room_h_ = 0;
    int pending_room_ = -1;
    bool end_requested_ = false;
    bool ended_ = false;
    int exit_status_ = 0;
    bool game_started_ = false;

    std::vector<std::unique_ptr<Instance>> instances_;  // creation order
    std::vector<std::vector<Instance*>> by_kind_;        // exact kind, creation order
    int next_id_ = 100000;
    std::uint64_t next_serial_ = 0;
    bool has_dead_ = false;

    std::vector<PointerEvent> queue_;
    PointerState ptr_;
    GestureRecognizer gestures_;
    int left_owner_ = -1;  // id of the pointer acting as the left button

    View view_{};
    int display_w_ = 480, display_h_ = 800;

    Canvas* canvas_ = nullptr;
    std::unique_ptr<Canvas> null_canvas_;
    Audio* audio_ = nullptr;
    std::unique_ptr<Audio> null_audio_;
    std::unique_ptr<ParticleWorld> particles_;
    Color draw_color_ = kWhite;
    double draw_alpha_ = 1;
    HAlign halign_ = HAlign::Center;
    VAlign valign_ = VAlign::Middle;

    // One slot per service type, numbered on first use in the process.
    static size_t next_service_slot();
    template <class T>
    static size_t service_slot() {
        static const size_t slot = next_service_slot();
        return slot;
    }
    std::vector<std::shared_ptr<void>> services_;
    const ImageRegistry* image_reg_;

    std::uint64_t frame_no_ = 0;
    Phase phase_ = Phase::Idle;
    std::vector<DrawItem> draw_items_;  // kept from frame to frame: no allocation per frame
};

}  // namespace plat
