/*
 * Runs the game world: kinds with inherited handlers, their instances, rooms, collision, pointer
 * input and the frame. Definitions only mark the kind tables dirty, and ensure_final resolves them
 * into the handler pointers that dispatch reads. instances_ owns the objects in creation order,
 * while by_kind_ holds raw pointers to them, one list for each exact kind, in serial order.
 * Destroying an instance only flags it; compact or a room entry frees it later. frame runs its
 * phases in a fixed order and enters a room asked for by goto_room at the very end.
 */
#include "platform/world.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/images.h"
#include "platform/particles.h"

namespace plat {

// One entry in the drawing order. A particle system carries the largest possible serial, so at
// equal depth it is drawn after the instances.
struct World::DrawItem {
    double depth;
    std::uint64_t serial;
    Instance* inst;  // or null for a particle system
    int system;
};

int Instance::image_frame() const {
    if (!images().valid(image)) return 0;
    int n = images().info(image).frames;
    int f = static_cast<int>(std::floor(frame));
    // The % operator keeps the sign of its left side, hence the correction below: frame -0.5
    // floors to -1, and with 4 images gives 3.
    f %= n;
    if (f < 0) f += n;
    return f;
}

World::World() : particles_(std::make_unique<ParticleWorld>()), image_reg_(&images()) {}

World::~World() = default;

size_t World::next_service_slot() {
    // One counter serves the whole process rather than one World, so a slot number is not handed
    // out twice.
    static size_t next = 0;
    return next++;
}

// --- Kinds -----------------------------------------------------------------------------

KindId World::define(KindDef def) {
    // Defining a name again keeps its id and overwrites the attributes; handlers already
    // registered for it stay.
    auto found = kind_by_name_.find(def.name);
    KindId id;
    if (found != kind_by_name_.end()) {
        id = found->second;
    } else {
        id = static_cast<KindId>(kinds_.size());
        // kinds_ and by_kind_ are both indexed by KindId and have to grow together.
        kinds_.emplace_back();
        by_kind_.emplace_back();
        kind_by_name_.emplace(def.name, id);
    }
    Kind& k = kinds_[static_cast<size_t>(id)];
    k.id = id;
    k.name = def.name;
    k.depth = def.depth;
    k.mask = def.mask;
    k.solid = def.solid;
    k.visible = def.visible;
    k.image_speed = def.image_speed;
    k.pointer_rank = def.pointer_rank;
    k.make_vars = std::move(def.make_vars);
    k.parent_name = std::move(def.parent);
    k.image_name = std::move(def.image);
    // The resolved tables hold pointers to handlers inside kinds_, so a change there calls for a
    // rebuild, which the next ensure_final does.
    kinds_dirty_ = true;
    return id;
}

KindId World::kind(std::string_view name) const {
    auto it = kind_by_name_.find(name);
    return it == kind_by_name_.end() ? kNoKind : it->second;
}

void World::on(KindId k, Ev e, Handler h) {
    // A kind outside the table makes at() throw. An empty handler does not block inheritance:
    // finalize_kinds passes over it to the nearest ancestor that has one.
    kinds_.at(static_cast<size_t>(k)).own[static_cast<size_t>(e)] = std::move(h);
    kinds_dirty_ = true;
}

void World::on_alarm(KindId k, int index, Handler h) {
    kinds_.at(static_cast<size_t>(k)).own_alarm.at(static_cast<size_t>(index)) = std::move(h);
    kinds_dirty_ = true;
}

void World::on_collision(KindId k, KindId other, CollisionHandler h) {
    auto& list = kinds_.at(static_cast<size_t>(k)).own_collisions;
    // There is one handler for each target. Setting it again replaces the function and keeps its
    // place in the calling order.
    for (auto& [target, handler] : list) {
        if (target == other) {
            handler = std::move(h);
            kinds_dirty_ = true;
            return;
        }
    }
    list.emplace_back(other, std::move(h));
    kinds_dirty_ = true;
}

bool World::is_a(KindId k, KindId ancestor) const {
    // Bounded, so a loop of parents cannot hang it.
    for (size_t n = 0; k != kNoKind && n <= kinds_.size(); ++n) {
        if (k == ancestor) return true;
        k = kinds_[static_cast<size_t>(k)].parent;
    }
    return false;
}

void World::finalize_kinds() {
    for (size_t i = 0; i < kinds_.size(); ++i) {
        Kind& k = kinds_[i];
        // Parents are looked up by name here and not in define, so a child may be defined before
        // its parent. An unknown name leaves the kind without a parent.
        k.parent = k.parent_name.empty() ? kNoKind : kind(k.parent_name);
        if (k.parent == static_cast<KindId>(i)) k.parent = kNoKind;
        k.image = k.image_name.empty() ? kNoImage : images().find(k.image_name);
    }
    for (auto& k : kinds_) {
        // The list starts with the kind itself and climbs from parent to parent, so the first
        // match in the searches below is the nearest one. The size limit ends a loop of parents.
        k.ancestors.clear();
        k.self_and_descendants.clear();
        for (KindId a = k.id; a != kNoKind && k.ancestors.size() < kinds_.size();
             a = kinds_[static_cast<size_t>(a)].parent)
            k.ancestors.push_back(a);
    }
    // Needs every ancestor list complete. A kind adds itself to its own list and to those of its
    // ancestors, which is how a query for a parent kind also finds instances of its children.
    for (auto& k : kinds_)
        for (KindId a : k.ancestors) kinds_[static_cast<size_t>(a)].self_and_descendants.push_back(k.id);
    for (auto& k : kinds_) {
        for (int e = 0; e < kEventCount; ++e) {
            k.on[static_cast<size_t>(e)] = nullptr;
            for (KindId a : k.ancestors) {
                const Handler& h = kinds_[static_cast<size_t>(a)].own[static_cast<size_t>(e)];
                // The nearest handler wins and the search stops, so an ancestor's handler for the
                // same event does not run as well.
                if (h) {
                    k.on[static_cast<size_t>(e)] = &h;
                    break;
                }
            }
        }
        for (int e = 0; e < kAlarmCount; ++e) {
            k.alarm[static_cast<size_t>(e)] = nullptr;
            for (KindId a : k.ancestors) {
                const Handler& h = kinds_[static_cast<size_t>(a)].own_alarm[static_cast<size_t>(e)];
                if (h) {
                    k.alarm[static_cast<size_t>(e)] = &h;
                    break;
                }
            }
        }
        k.collisions.clear();
        for (KindId a : k.ancestors) {
            for (auto& [target, h] : kinds_[static_cast<size_t>(a)].own_collisions) {
                // A child's handler hides an ancestor's only for the same target; others add up.
                // If a parent handles X and its child handles Y, the child ends up with Y, then X.
                bool replaced = std::any_of(k.collisions.begin(), k.collisions.end(),
                                            [&](const auto& c) { return c.first == target; });
                if (!replaced && h) k.collisions.emplace_back(target, &h);
            }
        }
        // With no rank of 0 or more in the whole line, the rank is 1. deliver_on serves lower
        // ranks first.
        k.rank = 1;
        for (KindId a : k.ancestors) {
            int r = kinds_[static_cast<size_t>(a)].pointer_rank;
            if (r >= 0) {
                k.rank = r;
                break;
            }
        }
        if (!k.make_vars) {
            for (KindId a : k.ancestors) {
                if (kinds_[static_cast<size_t>(a)].make_vars) {
                    k.make_vars = kinds_[static_cast<size_t>(a)].make_vars;
                    break;
                }
            }
        }
    }
    kinds_dirty_ = false;
}

void World::ensure_final() {
    if (kinds_dirty_) finalize_kinds();
}

// --- Rooms ------------------------------------------------------------------------------

int World::add_room(RoomDef room) {
    // The room's size is corrected first because the view takes it over next: a room and view with
    // no size both end up 1 x 1.
    if (room.w <= 0) room.w = 1;
    if (room.h <= 0) room.h = 1;
    if (room.view.w <= 0) room.view.w = room.w;
    if (room.view.h <= 0) room.view.h = room.h;
    rooms_.push_back(std::move(room));
    return static_cast<int>(rooms_.size() - 1);
}

int World::room_index(std::string_view name) const {
    for (size_t i = 0; i < rooms_.size(); ++i)
        if (rooms_[i].name == name) return static_cast<int>(i);
    return -1;
}

void World::start(std::string_view room) {
    ensure_final();
    // An empty name stands for the first room added. Unlike goto_room this enters at once; an
    // unknown name leaves the world as it is.
    int idx = room.empty() ? 0 : room_index(room);
    if (idx < 0 || rooms_.empty()) return;
    enter_room(idx);
}

void World::goto_room(std::string_view name) {
    int idx = room_index(name);
    // The change is only noted, so the handler that asks can finish with its instances intact. Of
    // several requests in one frame the last valid one wins.
    if (idx >= 0) pending_room_ = idx;
}

void World::goto_next() {
    // In the last room this does nothing; it does not wrap round to the first.
    if (room_ + 1 < static_cast<int>(rooms_.size())) pending_room_ = room_ + 1;
}

void World::leave_room() {
    // The instances go without a Destroy event. The lists by kind hold raw pointers to the same
    // objects, so they are emptied along with them.
    instances_.clear();
    for (auto& list : by_kind_) list.clear();
    has_dead_ = false;
    particles_->clear();
    gestures_.reset();
    // A button held across the change has no owner in the new room, so letting go of it there does
    // not count as a release.
    left_owner_ = -1;
    ptr_.held = false;
}

void World::enter_room(int index) {
    ensure_final();
    leave_room();
    room_ = index;
    const RoomDef& def = rooms_[static_cast<size_t>(index)];
    room_w_ = def.w;
    room_h_ = def.h;
    view_ = def.view;
    Phase saved = phase_;
    phase_ = Phase::RoomEntry;
    for (const auto& p : def.instances) {
        // A placed kind that is not defined is skipped. Create handlers run one by one as
        // instances are made, so each sees only those placed before it.
        KindId k = kind(p.kind);
        if (k != kNoKind) create(k, p.x, p.y);
    }
    // GameStart goes out once in the life of the World, on its first room entry, before the room's
    // on_enter and RoomStart.
    if (!game_started_) {
        game_started_ = true;
        for (Instance* i : snapshot())
            if (live(i)) dispatch(*i, Ev::GameStart);
    }
    if (def.on_enter) def.on_enter(*this);
    // A fresh snapshot, so instances made by on_enter or by GameStart handlers get RoomStart too.
    for (Instance* i : snapshot())
        if (live(i)) dispatch(*i, Ev::RoomStart);
    phase_ = saved;
}

// --- Instances --------------------------------------------------------------------------

Instance* World::create(KindId k, double x, double y) {
    // The image and the handlers read below come from finalize_kinds, so the tables have to be up
    // to date.
    ensure_final();
    if (k < 0 || static_cast<size_t>(k) >= kinds_.size()) return nullptr;
    const Kind& kd = kinds_[static_cast<size_t>(k)];
    auto inst = std::make_unique<Instance>();
    inst->id = next_id_++;
    inst->serial = next_serial_++;
    inst->kind = k;
    inst->x = inst->xprevious = inst->xstart = x;
    inst->y = inst->yprevious = inst->ystart = y;
    inst->depth = kd.depth;
    inst->image = kd.image;
    inst->image_speed = kd.image_speed;
    // The variables must exist before Create is dispatched, as its handler may use them.
    if (kd.make_vars) inst->vars = kd.make_vars();
    Instance* raw = inst.get();
    instances_.push_back(std::move(inst));
    // A new serial is the highest so far, so adding at the end keeps the list in serial order, on
    // which first and overlap rely.
    by_kind_[static_cast<size_t>(k)].push_back(raw);
    dispatch(*raw, Ev::Create);
    // A Create handler may destroy its own instance, so callers have to expect null even for a
    // valid kind.
    return raw->alive ? raw : nullptr;
}

Instance* World::create(std::string_view name, double x, double y) {
    return create(kind(name), x, y);
}

void World::destroy(Instance& i) {
    // Makes Destroy run once, even when the handler destroys the same instance again.
    if (!i.alive) return;
    // The dying instance is already out of every query while its destroy handler runs.
    i.alive = false;
    // The object stays in its lists until compact, so a walk that still holds its pointer can test
    // it.
    has_dead_ = true;
    const Handler* h = kinds_[static_cast<size_t>(i.kind)].on[static_cast<size_t>(Ev::Destroy)];
    if (h) (*h)(*this, i);
}

void World::destroy_all(KindId k) {
    // Walks a copy, so instances that a Destroy handler creates on the way survive, and those it
    // destroys are passed over by destroy.
    for (Instance* i : instances_of(k)) destroy(*i);
}

int World::count(KindId k) const {
    if (k < 0 || static_cast<size_t>(k) >= kinds_.size()) return 0;
    int n = 0;
    for (KindId d : kinds_[static_cast<size_t>(k)].self_and_descendants)
        for (const Instance* i : by_kind_[static_cast<size_t>(d)])
            if (live(i)) ++n;
    return n;
}

Instance* World::first(KindId k) const {
    if (k < 0 || static_cast<size_t>(k) >= kinds_.size()) return nullptr;
    Instance* best = nullptr;
    for (KindId d : kinds_[static_cast<size_t>(k)].self_and_descendants) {
        for (Instance* i : by_kind_[static_cast<size_t>(d)]) {
            if (live(i)) {
                // The first live entry of a list is its oldest, so one candidate per kind is
                // enough: serials 4 and 9 in one list and 6 in another give 4.
                if (!best || i->serial < best->serial) best = i;
                break;
            }
        }
    }
    return best;
}

Instance* World::find_id(int id) const {
    for (const auto& i : instances_)
        if (i->id == id && live(i.get())) return i.get();
    return nullptr;
}

std::vector<Instance*> World::instances_of(KindId k) const {
    std::vector<Instance*> out;
    if (k < 0 || static_cast<size_t>(k) >= kinds_.size()) return out;
    const auto& kinds = kinds_[static_cast<size_t>(k)].self_and_descendants;
    for (KindId d : kinds)
        for (Instance* i : by_kind_[static_cast<size_t>(d)])
            if (live(i)) out.push_back(i);
    // A single list is already in serial order. Several joined end to end are not, and callers get
    // creation order across all the kinds.
    if (kinds.size() > 1)
        std::sort(out.begin(), out.end(),
                  [](const Instance* a, const Instance* b) { return a->serial < b->serial; });
    return out;
}

void World::for_each(KindId k, const std::function<void(Instance&)>& fn) {
    // Tested again just before the call, since fn may have destroyed an instance further down the
    // copy.
    for (Instance* i : instances_of(k))
        if (live(i)) fn(*i);
}

void World::for_all(const std::function<void(Instance&)>& fn) {
    for (Instance* i : snapshot())
        if (live(i)) fn(*i);
}

void World::change_kind(Instance& i, KindId k) {
    ensure_final();
    if (k < 0 || static_cast<size_t>(k) >= kinds_.size() || k == i.kind) return;
    auto& from = by_kind_[static_cast<size_t>(i.kind)];
    from.erase(std::remove(from.begin(), from.end(), &i), from.end());
    auto& to = by_kind_[static_cast<size_t>(k)];
    // The instance keeps its serial, so it goes between older and younger ones. Adding it at the
    // end would break the order that first and overlap rely on.
    auto pos = std::lower_bound(to.begin(), to.end(), &i, [](const Instance* a, const Instance* b) {
        return a->serial < b->serial;
    });
    to.insert(pos, &i);
    i.kind = k;
    // Depth, image speed, variables and running alarms stay as they were, and neither Create nor
    // Destroy is dispatched.
    i.image = kinds_[static_cast<size_t>(k)].image;
}

void World::deactivate_all_except(const Instance* self, const std::vector<KindId>& keep) {
    for (auto& p : instances_) {
        Instance& i = *p;
        if (!i.alive || &i == self) continue;
        // A kind in keep covers its descendants as well. An instance that is already inactive
        // stays so even when it is kept.
        bool kept = std::any_of(keep.begin(), keep.end(), [&](KindId k) { return is_a(i.kind, k); });
        if (!kept) i.active = false;
    }
}

void World::reactivate_all() {
    for (auto& p : instances_)
        if (p->alive) p->active = true;
}

void World::reactivate_kind(KindId k) {
    for (auto& p : instances_)
        if (p->alive && is_a(p->kind, k)) p->active = true;
}

void World::snap(Instance& i, double hsnap, double vsnap) {
    // A step of 0 or less leaves the axis alone. With a step of 32, x = 50 gives 1.5625, rounds to
    // 2 and becomes 64.
    if (hsnap > 0) i.x = std::round(i.x / hsnap) * hsnap;
    if (vsnap > 0) i.y = std::round(i.y / vsnap) * vsnap;
}

size_t World::instance_count() const {
    size_t n = 0;
    // Tests alive only, so deactivated instances are counted too.
    for (const auto& i : instances_)
        if (i->alive) ++n;
    return n;
}

// The phases walk this copy, so handlers may create instances meanwhile; those are not in it.
// Callers test each entry again before use, because an earlier handler may have destroyed it.
std::vector<Instance*> World::snapshot() const {
    std::vector<Instance*> out;
    out.reserve(instances_.size());
    for (const auto& i : instances_)
        if (live(i.get())) out.push_back(i.get());
    return out;
}

void World::dispatch(Instance& i, Ev e) {
    const Handler* h = kinds_[static_cast<size_t>(i.kind)].on[static_cast<size_t>(e)];
    if (h) (*h)(*this, i);
}

void World::compact() {
    if (!has_dead_) return;
    // The lists by kind must be cleaned first: the test reads through their raw pointers, which
    // the second erase frees.
    for (auto& list : by_kind_)
        list.erase(std::remove_if(list.begin(), list.end(), [](const Instance* i) { return !i->alive; }),
                   list.end());
    instances_.erase(std::remove_if(instances_.begin(), instances_.end(),
                                    [](const std::unique_ptr<Instance>& i) { return !i->alive; }),
                     instances_.end());
    has_dead_ = false;
}

// --- Collision --------------------------------------------------------------------------

bool World::has_mask(const Instance& i) const {
    Rect r;
    return bbox(i, i.x, i.y, r);
}

bool World::bbox(const Instance& i, double x, double y, Rect& out) const {
    // The mask is that of the instance's exact kind; finalize_kinds does not hand a parent's mask
    // down.
    return box_with(kinds_[static_cast<size_t>(i.kind)].mask, i, x, y, out);
}

Instance* World::overlap(const Instance& self, double x, double y, KindId k) const {
    Rect me;
    if (!bbox(self, x, y, me)) return nullptr;
    if (k < 0 || static_cast<size_t>(k) >= kinds_.size()) return nullptr;
    Instance* best = nullptr;
    for (KindId d : kinds_[static_cast<size_t>(k)].self_and_descendants) {
        int mask = kinds_[static_cast<size_t>(d)].mask;
        // The mask belongs to the kind, so a kind without one is skipped as a whole.
        if (mask == kNoMask) continue;
        for (Instance* o : by_kind_[static_cast<size_t>(d)]) {
            if (o == &self || !o->alive || !o->active) continue;
            Rect r;
            if (box_with(mask, *o, o->x, o->y, r) && overlaps(me, r)) {
                // The first hit in a list is the oldest of that kind, so the rest can be skipped;
                // comparing serials then finds the oldest over all kinds.
                if (!best || o->serial < best->serial) best = o;
                break;
            }
        }
    }
    return best;
}

Instance* World::any_overlap(const Instance& self, double x, double y) const {
    Rect me;
    if (!bbox(self, x, y, me)) return nullptr;
    // instances_ is in creation order, so the first hit is also the oldest.
    for (const auto& p : instances_) {
        Instance* o = p.get();
        if (o == &self || !live(o)) continue;
        Rect r;
        if (bbox(*o, o->x, o->y, r) && overlaps(me, r)) return o;
    }
    return nullptr;
}

Instance* World::at_point(double px, double py, KindId k) const {
    if (k < 0 || static_cast<size_t>(k) >= kinds_.size()) return nullptr;
    Instance* best = nullptr;
    for (KindId d : kinds_[static_cast<size_t>(k)].self_and_descendants) {
        for (Instance* o : by_kind_[static_cast<size_t>(d)]) {
            if (!live(o)) continue;
            Rect r;
            // The right and bottom edges are left out, so a point on the line between two
            // adjoining boxes hits only one of them.
            if (bbox(*o, o->x, o->y, r) && px >= r.x1 && px < r.x2 && py >= r.y1 && py < r.y2) {
                if (!best || o->serial < best->serial) best = o;
                break;
            }
        }
    }
    return best;
}

bool World::place_free(const Instance& self, double x, double y) const {
    Rect me;
    // Without a mask nothing can block, so every place is free.
    if (!bbox(self, x, y, me)) return true;
    for (const auto& p : instances_) {
        const Instance* o = p.get();
        // Only kinds that are solid themselves block; the flag is not inherited from a parent.
        if (o == &self || !live(o) || !kinds_[static_cast<size_t>(o->kind)].solid) continue;
        Rect r;
        if (bbox(*o, o->x, o->y, r) && overlaps(me, r)) return false;
    }
    return true;
}

bool World::step_out(Instance& self, double dir, double max_dist) {
    if (!any_overlap(self, self.x, self.y)) return true;
    double rad = dir * std::numbers::pi / 180.0;
    // Directions turn counter-clockwise while y grows downwards, hence the minus sign: 90 degrees
    // gives dy = -1, straight up.
    double dx = std::cos(rad), dy = -std::sin(rad);
    // Moves in steps of length 1, so a max_dist of 3.7 allows three. When none of them gets clear,
    // the instance stays at the last position tried.
    int steps = static_cast<int>(std::floor(max_dist));
    for (int s = 0; s < steps; ++s) {
        self.x += dx;
        self.y += dy;
        if (!any_overlap(self, self.x, self.y)) return true;
    }
    return false;
}

// --- Pointer ----------------------------------------------------------------------------

void World::push_input(const PointerEvent& e) { queue_.push_back(e); }

// Scales from display to view and adds the view's origin. With a display 960 wide and a view 480
// wide at x = 100, sx = 480 gives 100 + 240 = 340.
double World::mouse_x() const { return view_.x + ptr_.sx * view_.w / std::max(1, display_w_); }

double World::mouse_y() const { return view_.y + ptr_.sy * view_.h / std::max(1, display_h_); }

void World::clear_input() {
    // Only what belongs to a single frame is cleared. held and the positions stay, so a button
    // kept down still reads as held.
    ptr_.pressed = false;
    ptr_.released = false;
    ptr_.wheel_up = 0;
    ptr_.wheel_down = 0;
    ptr_.gestures.clear();
}

void World::apply_input() {
    // The queue is folded into one state for the frame. A tap that starts and ends between two
    // frames sets both pressed and released and leaves held false.
    for (const PointerEvent& e : queue_) {
        // Done before the owner is checked, so a second finger reaches the gestures even though
        // the left button ignores it.
        gestures_.feed(e, ptr_.gestures);
        switch (e.type) {
            case PointerEvent::Type::Wheel:
                if (e.wheel > 0) ++ptr_.wheel_up;
                if (e.wheel < 0) ++ptr_.wheel_down;
                break;
            case PointerEvent::Type::Down:
                // The first pointer down acts as the left button until its own Up. While finger 1
                // holds it, finger 2 going down changes nothing here.
                if (left_owner_ == -1) {
                    left_owner_ = e.id;
                    ptr_.held = true;
                    ptr_.pressed = true;
                    ptr_.press_sx = e.x;
                    ptr_.press_sy = e.y;
                    ptr_.sx = e.x;
                    ptr_.sy = e.y;
                }
                break;
            case PointerEvent::Type::Move:
                // With no pointer acting as the left button, whatever moves is followed: the
                // mouse hovering, or the finger left down after that one was lifted.
                if (e.id == left_owner_ || left_owner_ == -1) {
                    ptr_.sx = e.x;
                    ptr_.sy = e.y;
                }
                break;
            case PointerEvent::Type::Up:
                if (e.id == left_owner_) {
                    left_owner_ = -1;
                    ptr_.held = false;
                    ptr_.released = true;
                    ptr_.release_sx = e.x;
                    ptr_.release_sy = e.y;
                    ptr_.sx = e.x;
                    ptr_.sy = e.y;
                }
                break;
        }
    }
    queue_.clear();
}

void World::deliver_on(Ev e, double sx, double sy) {
    double px = view_.x + sx * view_.w / std::max(1, display_w_);
    double py = view_.y + sy * view_.h / std::max(1, display_h_);
    std::vector<Instance*> hits;
    for (const auto& p : instances_) {
        Instance* i = p.get();
        if (!live(i)) continue;
        Rect r;
        if (bbox(*i, i->x, i->y, r) && px >= r.x1 && px < r.x2 && py >= r.y1 && py < r.y2)
            hits.push_back(i);
    }
    // Lower ranks come first, and the stable sort keeps creation order among equals. The hits are
    // gathered before any handler runs, so a handler that moves an instance does not change who is
    // served.
    std::stable_sort(hits.begin(), hits.end(), [&](const Instance* a, const Instance* b) {
        return kinds_[static_cast<size_t>(a->kind)].rank < kinds_[static_cast<size_t>(b->kind)].rank;
    });
    for (Instance* i : hits)
        if (live(i)) dispatch(*i, e);
}

void World::deliver_any(Ev e) {
    for (Instance* i : snapshot())
        if (live(i)) dispatch(*i, e);
}

void World::pointer_phase() {
    // Uses the position saved at the press, as the pointer may have moved on within the same
    // frame.
    if (ptr_.pressed) deliver_on(Ev::PressOn, ptr_.press_sx, ptr_.press_sy);
    // The flag is tested again because a PressOn handler may have cleared the input, which then
    // also stops PressAny.
    if (ptr_.pressed) deliver_any(Ev::PressAny);
    if (ptr_.released) deliver_on(Ev::ReleaseOn, ptr_.release_sx, ptr_.release_sy);
    if (ptr_.released) deliver_any(Ev::ReleaseAny);
    // Three notches in one frame still give one event; the number stays in wheel_up.
    if (ptr_.wheel_up > 0) deliver_any(Ev::WheelUp);
    if (ptr_.wheel_down > 0) deliver_any(Ev::WheelDown);
    // Handlers may clear the input while we walk it; take a copy.
    std::vector<Gesture> gestures = ptr_.gestures;
    // The second bound reads the current list, so once a handler clears the input the remaining
    // gestures are dropped.
    for (size_t n = 0; n < gestures.size() && n < ptr_.gestures.size(); ++n) {
        Ev ev = Ev::DragStart;
        switch (gestures[n]) {
            case Gesture::DragStart: ev = Ev::DragStart; break;
            case Gesture::DragEnd: ev = Ev::DragEnd; break;
            case Gesture::PinchStart: ev = Ev::PinchStart; break;
            case Gesture::PinchIn: ev = Ev::PinchIn; break;
            case Gesture::PinchOut: ev = Ev::PinchOut; break;
            case Gesture::PinchEnd: ev = Ev::PinchEnd; break;
        }
        deliver_any(ev);
    }
}

void World::set_display(int w, int h) {
    display_w_ = std::max(1, w);
    display_h_ = std::max(1, h);
}

// --- Drawing ----------------------------------------------------------------------------

Canvas& World::canvas() {
    if (canvas_) return *canvas_;
    // Without a canvas the calls go to a recording one made on first use, so drawing code needs no
    // null test.
    if (!null_canvas_) {
        auto c = std::make_unique<RecordingCanvas>();
        c->keep = false;
        null_canvas_ = std::move(c);
    }
    return *null_canvas_;
}

Audio& World::audio() {
    if (audio_) return *audio_;
    if (!null_audio_) null_audio_ = std::make_unique<RecordingAudio>();
    return *null_audio_;
}

void World::set_alpha(double a) { draw_alpha_ = std::clamp(a, 0.0, 1.0); }

void World::draw_self(const Instance& i) {
    if (!images().valid(i.image)) return;
    // Uses the instance's own blend and alpha; set_alpha has no effect here, only on text, lines
    // and rectangles.
    draw_image(i.image, i.image_frame(), i.x, i.y, i.xscale, i.yscale, i.angle, i.blend, i.alpha);
}

void World::draw_image(int image, int frame, double x, double y, double xscale, double yscale,
                       double angle, Color blend, double alpha, BlendMode mode) {
    canvas().image(image, frame, x, y, xscale, yscale, angle, blend, std::clamp(alpha, 0.0, 1.0), mode);
}

void World::draw_text(Font font, std::string_view s, double x, double y, double xscale,
                      double yscale, double angle) {
    canvas().text(font, s, x, y, halign_, valign_, draw_color_, draw_alpha_, xscale, yscale, angle);
}

void World::draw_line(double x1, double y1, double x2, double y2, double width) {
    canvas().line(x1, y1, x2, y2, width, draw_color_, draw_alpha_);
}

void World::draw_rect(double x1, double y1, double x2, double y2) {
    // The corners may be given in either order; the canvas gets the smaller coordinates first.
    canvas().rect(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), draw_color_,
                  draw_alpha_);
}

void World::draw_phase(Ev e) {
    // A member list, so its storage is reused from one pass to the next.
    std::vector<DrawItem>& items = draw_items_;
    items.clear();
    for (const auto& p : instances_)
        if (live(p.get())) items.push_back({p->depth, p->serial, p.get(), -1});
    // Particle systems belong to the Draw pass alone; otherwise the DrawEnd pass would draw them a
    // second time.
    if (e == Ev::Draw) {
        for (size_t s = 0; s < particles_->system_slots(); ++s) {
            const ParticleSystem& sys = particles_->system(static_cast<int>(s));
            if (sys.alive && sys.automatic_draw)
                items.push_back({sys.depth, UINT64_MAX, nullptr, static_cast<int>(s)});
        }
    }
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        // Larger depths are drawn first and lie behind: depth 10 is covered by depth 0. At equal
        // depth the younger instance is on top.
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.serial < b.serial;
    });
    for (const DrawItem& it : items) {
        if (!it.inst) {
            // A draw handler earlier in this loop may have removed the system since the list was
            // built.
            if (particles_->system_exists(it.system)) particles_->draw(it.system, canvas());
            continue;
        }
        Instance& i = *it.inst;
        if (!live(&i)) continue;
        const Kind& k = kinds_[static_cast<size_t>(i.kind)];
        // A Draw handler replaces the default drawing and runs even for a kind that is not
        // visible. To show the image as well it has to draw it itself.
        if (k.on[static_cast<size_t>(e)]) {
            dispatch(i, e);
        } else if (e == Ev::Draw && k.visible) {
            draw_self(i);
        }
    }
}

// --- The frame --------------------------------------------------------------------------

void World::frame() {
    ensure_final();
    // The first frame enters the starting room by itself. With no rooms it returns before the
    // frame is counted.
    if (room_ < 0) {
        start();
        if (room_ < 0) return;
    }
    ++frame_no_;

    phase_ = Phase::FrameStart;
    for (auto& p : instances_) {
        if (!live(p.get())) continue;
        // Taken before this frame's input and handlers, so a later handler can put an instance
        // back where the frame found it.
        p->xprevious = p->x;
        p->yprevious = p->y;
    }
    apply_input();

    phase_ = Phase::Alarm;
    // Every alarm of an instance counts down first, then those that ran out fire in order:
    // an alarm set by another alarm's handler waits its full count.
    for (Instance* i : snapshot()) {
        if (!live(i)) continue;
        bool due[kAlarmCount] = {};
        for (int a = 0; a < kAlarmCount; ++a) {
            int& al = i->alarm[static_cast<size_t>(a)];
            // Zero and negative counts are idle. An alarm at 1 runs out in this countdown, and -1
            // is stored before its handler runs, so the handler can set it again.
            if (al > 0 && --al == 0) {
                al = -1;
                due[a] = true;
            }
        }
        for (int a = 0; a < kAlarmCount && live(i); ++a) {
            if (!due[a]) continue;
            // Looked up anew for each alarm, because the handler before it may have changed the
            // instance's kind.
            const Handler* h = kinds_[static_cast<size_t>(i->kind)].alarm[static_cast<size_t>(a)];
            if (h) (*h)(*this, *i);
        }
    }

    phase_ = Phase::Pointer;
    pointer_phase();

    phase_ = Phase::Step;
    for (Instance* i : snapshot())
        if (live(i)) dispatch(*i, Ev::Step);

    phase_ = Phase::Collision;
    // Serials only grow, so a larger one marks an instance made during this phase. If next_serial_
    // is 12, the limit is 11 and a new instance with 12 is passed over.
    const std::uint64_t last_serial = next_serial_ == 0 ? 0 : next_serial_ - 1;
    for (Instance* i : snapshot()) {
        if (!live(i)) continue;
        // By index: a handler may change this instance's kind (and so its table) or create
        // instances of the kinds walked here; those join from the next phase.
        const KindId own = i->kind;
        const size_t handlers = kinds_[static_cast<size_t>(own)].collisions.size();
        // After a change of kind the old kind's remaining handlers are dropped, and the new kind's
        // wait for the next frame.
        for (size_t h = 0; h < handlers && live(i) && i->kind == own; ++h) {
            auto [target, fn] = kinds_[static_cast<size_t>(own)].collisions[h];
            for (KindId d : kinds_[static_cast<size_t>(target)].self_and_descendants) {
                const int mask = kinds_[static_cast<size_t>(d)].mask;
                const auto& list = by_kind_[static_cast<size_t>(d)];
                // The list may shrink under a handler that changes an instance's kind.
                for (size_t j = 0; j < list.size() && live(i); ++j) {
                    Instance* o = list[j];
                    if (o == i || !live(o) || o->serial > last_serial) continue;
                    Rect me, r;
                    // Both boxes are worked out again for each pair, since an earlier handler may
                    // have moved either instance.
                    if (!bbox(*i, i->x, i->y, me) || !box_with(mask, *o, o->x, o->y, r)) continue;
                    // Only the handler of i runs. If the other kind handles this one too, its call
                    // comes on its own turn, provided the boxes still overlap then.
                    if (overlaps(me, r)) (*fn)(*this, *i, *o);
                }
            }
        }
    }

    phase_ = Phase::EndStep;
    for (Instance* i : snapshot())
        if (live(i)) dispatch(*i, Ev::EndStep);

    phase_ = Phase::Animation;
    for (Instance* i : snapshot()) {
        if (!live(i) || !images().valid(i->image)) continue;
        int n = images().info(i->image).frames;
        i->frame += i->image_speed;
        if (i->frame >= n) {
            // Keeps the part beyond the end, so the speed stays even: with 4 images, 3.75 + 0.5 =
            // 4.25 becomes 0.25.
            i->frame = std::fmod(i->frame, static_cast<double>(n));
            dispatch(*i, Ev::AnimationEnd);
        } else if (i->frame < 0) {
            // Playing backwards wraps the other way: with 4 images, -0.25 becomes 3.75.
            i->frame = std::fmod(i->frame, static_cast<double>(n)) + n;
            dispatch(*i, Ev::AnimationEnd);
        }
    }
    particles_->update();

    // The view is passed on after all the update phases, so a camera moved in Step or EndStep
    // shows in this same frame.
    canvas().begin_frame(view_, display_w_, display_h_);
    phase_ = Phase::Draw;
    draw_phase(Ev::Draw);
    phase_ = Phase::DrawEnd;
    draw_phase(Ev::DrawEnd);
    canvas().end_frame();

    phase_ = Phase::Idle;
    // Input is cleared only after drawing, so Draw handlers can still read a press. compact waits
    // until here because no phase is walking the instances any more.
    clear_input();
    compact();
    // The frame in which the end was requested is completed first. Once ended_ is set, a pending
    // room is no longer entered.
    if (end_requested_) {
        ended_ = true;
        end_requested_ = false;
    }
    if (pending_room_ >= 0 && !ended_) {
        int next = pending_room_;
        // Reset before the room is entered, so a goto_room called by the new room's own handlers
        // is kept for the end of the next frame.
        pending_room_ = -1;
        enter_room(next);
    }
}

}  // namespace plat
