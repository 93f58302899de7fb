#include "screens/game.h"

#include "board/camera.h"
#include "board/field.h"
#include "board/kinds.h"
#include "feedback/kinds.h"
#include "pieces/pieces.h"
#include "platform/art_table.h"
#include "screens/field_ui.h"
#include "screens/menus.h"
#include "screens/standins.h"
#include "state/globals.h"
#include "state/kinds.h"

namespace screens {

// The camera placer stands where it does for Play's spot on the main menu.
static_assert(board::kPlacerX == board::kCentreX + board::kPlacerDx + kPlayX - board::kFirstViewX);
static_assert(board::kPlacerY == board::kCentreY + board::kPlacerDy + kPlayY - board::kFirstViewY);

std::vector<plat::Placement> field_placements() {
    std::vector<plat::Placement> p;
    // The state keeper comes before the camera placer, which then has the last word on where
    // the view starts; the save loader comes before the spawner, which reads what it restored.
    p.push_back({state::kKeeperKind, 240, 410});
    p.push_back({state::kLoaderKind, 0, 0});
    p.push_back({state::kSuppressorKind, 0, 0});
    for (const plat::Placement& b : board::field_placements()) p.push_back(b);
    // The particle holders; the start effect moves onto the primary-substance button itself.
    p.push_back({feedback::kPressParticlesKind, 0, 0});
    p.push_back({feedback::kSparklesKind, 0, 0});
    p.push_back({feedback::kStartEffectKind, board::kCentreX, board::kCentreY});
    // The background, the score display and the interface: view-anchored ones take their
    // place as fractions of the 480 x 800 view; the tutorial's text comes before its button.
    for (const plat::Placement& q : field_ui_placements()) p.push_back(q);
    return p;
}

void build_game(plat::World& w) {
    plat::art::register_art();
    state::register_kinds(w);
    board::register_kinds(w);
    pieces::register_kinds(w);
    feedback::register_kinds(w);
    register_menu_kinds(w);
    register_field_ui_kinds(w);
    screens::register_standins(w);

    // start, menu2, glavmenu: their buttons move on to the next room, the field.
    for (plat::RoomDef& r : menu_rooms()) w.add_room(std::move(r));

    plat::RoomDef field;
    field.name = kFieldRoom;
    field.w = board::kFieldW;
    field.h = board::kFieldH;
    field.view = plat::View{0, 0, board::kFieldViewW, board::kFieldViewH};
    field.instances = field_placements();
    w.add_room(std::move(field));
}

}  // namespace screens
