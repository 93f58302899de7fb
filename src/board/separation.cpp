// Separation of a token from the tokens it overlaps.
//
// What it does is the rule in token.h. How: a full field has 140 tokens that each test 140
// kinds in every end step, so the tests do not go through the world's queries one by one.
// The boxes of every instance are kept for the phase, and each token first gathers the few
// instances near it; every overlap, free and step-out test is then made against those alone,
// with the world's own box rule, so the outcome is the same as testing against every instance.
//
// A kept box is made again when its instance's position, scale, image or kind has changed.
// In the end step only the instances whose end step can move them are looked at for that:
// tokens (whose separation keeps its own box) and kinds with an end-step handler of their own
// (the view-anchored images); an end-step handler that moved another instance, or made a new
// one, would go unseen by the tokens after it until the next frame. Nothing in the game does.

#include <algorithm>
#include <cmath>
#include <vector>

#include "board/ids.h"
#include "board/token.h"
#include "platform/images.h"

namespace board {

using plat::Instance;
using plat::KindId;
using plat::Rect;
using plat::World;

namespace {

// What a kept box was made from.
struct Entry {
    Instance* inst;
    KindId kind;
    double x, y, xscale, yscale;
    int image;
    bool solid;
    // Where the box is filed: a range of grid cells, or the list of large boxes.
    int cx1 = 0, cy1 = 0, cx2 = -1, cy2 = -1;
    bool large = false;
};

// A box that meets nothing, for instances without a mask.
constexpr Rect kNoBox{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};

// An instance near the token: its box, its kind's place in the list, and whether it is solid.
struct Near {
    Rect box;
    int slot;
    bool solid;
};

// For a list of kinds: kind id -> the kind's place in the list (descendants take their
// ancestor's), or -1.
struct Slots {
    const KindId* list = nullptr;
    size_t size = 0, kinds = 0;
    std::vector<int> slot;
};

// The kept boxes filed by place: a grid of square cells over the room and a margin around
// it (boxes beyond it are filed in the border cells), and a list of boxes too large for it.
class BoxGrid {
public:
    static constexpr double kCell = 128;
    static constexpr int kLargeCells = 4;

    void reset(double room_w, double room_h) {
        for (int c : used_) cells_[static_cast<size_t>(c)].clear();
        used_.clear();
        large_.clear();
        ox_ = oy_ = -4 * kCell;
        nx_ = static_cast<int>(std::ceil((room_w + 8 * kCell) / kCell));
        ny_ = static_cast<int>(std::ceil((room_h + 8 * kCell) / kCell));
        cells_.resize(static_cast<size_t>(nx_) * static_cast<size_t>(ny_));
        used_mark_.assign(cells_.size(), 0);
    }
    void file(Entry& e, const Rect& box, int n) {
        if (box.x1 > box.x2) {  // no box
            e.large = false;
            e.cx1 = 0;
            e.cx2 = -1;
            return;
        }
        e.large = box.x2 - box.x1 > kLargeCells * kCell || box.y2 - box.y1 > kLargeCells * kCell;
        if (e.large) {
            large_.push_back(n);
            return;
        }
        range(box, e.cx1, e.cy1, e.cx2, e.cy2);
        for (int cy = e.cy1; cy <= e.cy2; ++cy)
            for (int cx = e.cx1; cx <= e.cx2; ++cx) {
                int c = cy * nx_ + cx;
                cells_[static_cast<size_t>(c)].push_back(n);
                if (!used_mark_[static_cast<size_t>(c)]) {
                    used_mark_[static_cast<size_t>(c)] = 1;
                    used_.push_back(c);
                }
            }
    }
    void unfile(const Entry& e, int n) {
        auto drop = [n](std::vector<int>& v) { v.erase(std::remove(v.begin(), v.end(), n), v.end()); };
        if (e.large) {
            drop(large_);
            return;
        }
        for (int cy = e.cy1; cy <= e.cy2; ++cy)
            for (int cx = e.cx1; cx <= e.cx2; ++cx) drop(cells_[static_cast<size_t>(cy * nx_ + cx)]);
    }
    // Whether a box would be filed where the entry is filed now.
    bool same_cells(const Entry& e, const Rect& box) const {
        if (box.x1 > box.x2 || e.large || e.cx2 < e.cx1) return false;
        if (box.x2 - box.x1 > kLargeCells * kCell || box.y2 - box.y1 > kLargeCells * kCell) return false;
        int cx1, cy1, cx2, cy2;
        range(box, cx1, cy1, cx2, cy2);
        return cx1 == e.cx1 && cy1 == e.cy1 && cx2 == e.cx2 && cy2 == e.cy2;
    }
    // Calls fn(n) once for every filed box that may meet `region`.
    template <class Fn>
    void visit(const Rect& region, std::vector<unsigned>& stamp, unsigned& query, Fn&& fn) const {
        ++query;
        for (int n : large_) fn(n);
        int cx1, cy1, cx2, cy2;
        range(region, cx1, cy1, cx2, cy2);
        for (int cy = cy1; cy <= cy2; ++cy)
            for (int cx = cx1; cx <= cx2; ++cx)
                for (int n : cells_[static_cast<size_t>(cy * nx_ + cx)]) {
                    if (stamp[static_cast<size_t>(n)] == query) continue;
                    stamp[static_cast<size_t>(n)] = query;
                    fn(n);
                }
    }

private:
    int cell(double v, double origin, int count) const {
        double c = std::floor((v - origin) / kCell);
        if (!(c >= 0)) return 0;  // also NaN
        return c >= count ? count - 1 : static_cast<int>(c);
    }
    void range(const Rect& r, int& cx1, int& cy1, int& cx2, int& cy2) const {
        cx1 = cell(r.x1, ox_, nx_);
        cx2 = cell(r.x2, ox_, nx_);
        cy1 = cell(r.y1, oy_, ny_);
        cy2 = cell(r.y2, oy_, ny_);
    }

    double ox_ = 0, oy_ = 0;
    int nx_ = 1, ny_ = 1;
    std::vector<std::vector<int>> cells_;
    std::vector<char> used_mark_;
    std::vector<int> used_;
    std::vector<int> large_;
};

struct SeparationState {
    // The boxes of the phase: entries[n] made boxes[n].
    std::uint64_t frame = 0;
    World::Phase phase = World::Phase::Idle;
    size_t kinds = 0;
    std::vector<Entry> entries;
    std::vector<Rect> boxes;
    // Entries that may move while the boxes are kept: in the end step, the instances of kinds
    // with an end-step handler other than a token's (a token moves only by its separation,
    // which keeps its own box); in any other phase, all of them.
    std::vector<size_t> movers;
    BoxGrid grid;
    std::vector<unsigned> stamp;
    unsigned query = 0;

    // The 140 token kinds, resolved when kinds were added.
    size_t token_kinds_seen = 0;
    std::vector<KindId> token_kinds;

    std::vector<Slots> slot_tables;
    std::vector<Near> near;   // near the token being separated
    std::vector<Near> sweep;  // of those, the ones its step-out can meet
};

void refresh(const World& w, Entry& e, Rect& box) {
    const Instance& i = *e.inst;
    e.kind = i.kind;
    e.x = i.x;
    e.y = i.y;
    e.xscale = i.xscale;
    e.yscale = i.yscale;
    e.image = i.image;
    e.solid = w.kind_info(i.kind).solid;
    if (!w.bbox(i, i.x, i.y, box)) box = kNoBox;
}

bool stale(const Entry& e) {
    const Instance& i = *e.inst;
    return i.x != e.x || i.y != e.y || i.xscale != e.xscale || i.yscale != e.yscale ||
           i.image != e.image || i.kind != e.kind;
}

// Makes an entry's box again and files it anew when it has left its cells.
void update(const World& w, SeparationState& st, size_t n) {
    Entry& e = st.entries[n];
    const Entry before = e;
    refresh(w, e, st.boxes[n]);
    if (!st.grid.same_cells(before, st.boxes[n])) {
        st.grid.unfile(before, static_cast<int>(n));
        st.grid.file(e, st.boxes[n], static_cast<int>(n));
    } else {
        e.cx1 = before.cx1;
        e.cy1 = before.cy1;
        e.cx2 = before.cx2;
        e.cy2 = before.cy2;
        e.large = before.large;
    }
}

// The boxes of this phase. Within a frame instances are never freed, so they may be kept
// until the phase ends; outside a frame they are made anew for each call.
void keep_boxes(World& w, SeparationState& st) {
    bool in_frame = w.phase() != World::Phase::Idle && w.phase() != World::Phase::RoomEntry;
    if (in_frame && st.frame == w.frame_number() && st.phase == w.phase() && st.kinds == w.kind_count())
        return;
    st.frame = in_frame ? w.frame_number() : 0;
    st.phase = in_frame ? w.phase() : World::Phase::Idle;
    st.kinds = w.kind_count();
    st.entries.clear();
    st.boxes.clear();
    st.movers.clear();
    st.grid.reset(w.room_w(), w.room_h());
    const KindId base = ids(w).roditel;
    const bool end_step = st.phase == World::Phase::EndStep;
    w.for_all([&](Instance& i) {
        Entry e{&i, i.kind, 0, 0, 0, 0, 0, false};
        Rect box;
        refresh(w, e, box);
        bool moves = !end_step || (w.kind_info(i.kind).on[static_cast<size_t>(plat::Ev::EndStep)] &&
                                   !(base != plat::kNoKind && w.is_a(i.kind, base)));
        if (moves) st.movers.push_back(st.entries.size());
        st.grid.file(e, box, static_cast<int>(st.entries.size()));
        st.entries.push_back(e);
        st.boxes.push_back(box);
    });
    st.stamp.assign(st.entries.size(), 0);
    st.query = 0;
}

const std::vector<int>& slots_for(World& w, SeparationState& st, std::span<const KindId> list) {
    auto& t = st.slot_tables;
    for (const Slots& s : t)
        if (s.list == list.data() && s.size == list.size() && s.kinds == w.kind_count()) return s.slot;
    if (t.size() >= 4) t.erase(t.begin());
    Slots s{list.data(), list.size(), w.kind_count(), std::vector<int>(w.kind_count(), -1)};
    for (size_t n = list.size(); n-- > 0;) {
        KindId k = list[n];
        if (k < 0 || static_cast<size_t>(k) >= w.kind_count()) continue;
        for (KindId d : w.kind_info(k).self_and_descendants) s.slot[static_cast<size_t>(d)] = static_cast<int>(n);
    }
    t.push_back(std::move(s));
    return t.back().slot;
}

// Instances within this distance of the token's box are gathered; the token may move this far
// less the longest step-out before they are gathered again.
constexpr double kGatherMargin = 40;

// The token's own box at any position, by the world's rule (World::bbox), made without the
// world's lookups.
struct OwnBox {
    double ox = 0, w = 0, oy = 0, h = 0;
    bool ok = false;
    OwnBox(const World& world, const Instance& i) {
        int mask = world.kind_info(i.kind).mask;
        int img = mask == plat::kMaskFromImage ? i.image : mask;
        if (mask == plat::kNoMask || !plat::images().valid(img)) return;
        const plat::ImageInfo& g = plat::images().info(img);
        if (g.w <= 0 || g.h <= 0 || i.xscale == 0 || i.yscale == 0) return;
        ox = g.ox * i.xscale;
        w = g.w * i.xscale;
        oy = g.oy * i.yscale;
        h = g.h * i.yscale;
        ok = true;
    }
    Rect at(double x, double y) const {
        double a = x - ox, b = a + w, c = y - oy, d = c + h;
        return {a < b ? a : b, c < d ? c : d, a < b ? b : a, c < d ? d : c};
    }
};

void separate_in(World& w, SeparationState& st, Instance& self, std::span<const KindId> kinds) {
    const OwnBox own_box(w, self);
    if (!own_box.ok) return;
    keep_boxes(w, st);
    const std::vector<int>& kind_slot = slots_for(w, st, kinds);
    std::vector<Near>& near = st.near;

    double ax = 0, ay = 0;  // where the near instances were gathered
    long own = -1;
    auto gather = [&] {
        ax = self.x;
        ay = self.y;
        Rect region = own_box.at(ax, ay);
        region.x1 -= kGatherMargin;
        region.y1 -= kGatherMargin;
        region.x2 += kGatherMargin;
        region.y2 += kGatherMargin;
        for (size_t n : st.movers)
            if (st.entries[n].inst->alive && stale(st.entries[n])) update(w, st, n);
        near.clear();
        st.grid.visit(region, st.stamp, st.query, [&](int id) {
            const size_t n = static_cast<size_t>(id);
            if (!overlaps(st.boxes[n], region)) return;
            const Entry& e = st.entries[n];
            if (e.inst == &self) {
                own = static_cast<long>(n);
                return;
            }
            if (!e.inst->alive || !e.inst->active) return;
            int slot = static_cast<size_t>(e.kind) < kind_slot.size() ? kind_slot[static_cast<size_t>(e.kind)] : -1;
            near.push_back({st.boxes[n], slot, e.solid});
        });
    };
    gather();
    if (near.empty()) return;

    const double x0 = self.x, y0 = self.y;
    int slot = -1;
    for (;;) {
        // The first listed kind after the last one that the token overlaps where it stands.
        const Rect here = own_box.at(self.x, self.y);
        int next = -1;
        for (const Near& n : near)
            if (n.slot > slot && (next < 0 || n.slot < next) && overlaps(n.box, here)) next = n.slot;
        if (next < 0) break;
        slot = next;
        // The moves below stay within the gathered region; gather again when they might not.
        constexpr double reach = kSeparationReach + 1;
        if (std::abs(self.x - ax) + reach > kGatherMargin || std::abs(self.y - ay) + reach > kGatherMargin)
            gather();
        // Away from the first instance of the kind, whichever one is overlapped.
        const Instance* f = w.first(kinds[static_cast<size_t>(slot)]);
        double dx = 1, dy = 0;
        if (f && (f->x != self.x || f->y != self.y)) {
            double ux = self.x - f->x, uy = self.y - f->y;
            double inv = 1 / std::sqrt(ux * ux + uy * uy);
            dx = ux * inv;
            dy = uy * inv;
        }
        const Rect probe = own_box.at(self.x + kSeparationProbe * dx, self.y + kSeparationProbe * dy);
        bool blocked = false;
        for (const Near& n : near)
            if (n.solid && overlaps(n.box, probe)) blocked = true;
        if (blocked) continue;
        // Step out 1 px at a time to the first spot that meets nothing, at most 8 px. Moving
        // along a line, the token meets any one box over one unbroken run of steps: a box met
        // both where it stands and 8 px on is met all the way, and it ends up 8 px on.
        constexpr int kSteps = static_cast<int>(kSeparationReach);
        double ex = self.x, ey = self.y;
        for (int s = 0; s < kSteps; ++s) {
            ex += dx;
            ey += dy;
        }
        const Rect end = own_box.at(ex, ey);
        const Rect way{std::min(here.x1, end.x1), std::min(here.y1, end.y1), std::max(here.x2, end.x2),
                       std::max(here.y2, end.y2)};
        bool through = false;
        for (const Near& n : near)
            if (overlaps(n.box, here) && overlaps(n.box, end)) {
                through = true;
                break;
            }
        if (through) {
            self.x = ex;
            self.y = ey;
            continue;
        }
        st.sweep.clear();
        for (const Near& n : near)
            if (overlaps(n.box, way)) st.sweep.push_back(n);
        auto meets = [&] {
            const Rect box = own_box.at(self.x, self.y);
            for (const Near& n : st.sweep)
                if (overlaps(n.box, box)) return true;
            return false;
        };
        for (int s = 0; s < kSteps && meets(); ++s) {
            self.x += dx;
            self.y += dy;
        }
    }
    // Its own box is kept up to date for the tokens after it.
    if (own >= 0 && (self.x != x0 || self.y != y0)) update(w, st, static_cast<size_t>(own));
}

}  // namespace

void separate(World& w, Instance& self, std::span<const KindId> kinds) {
    if (self.v<TokenVars>().c != 1) return;
    separate_in(w, w.service<SeparationState>(), self, kinds);
}

void token_end_step(World& w, Instance& self) {
    if (self.v<TokenVars>().c != 1) return;
    SeparationState& st = w.service<SeparationState>();
    if (st.token_kinds_seen != w.kind_count()) {
        st.token_kinds = ids(w).separation;
        st.token_kinds_seen = w.kind_count();
    }
    separate_in(w, st, self, st.token_kinds);
}

}  // namespace board
