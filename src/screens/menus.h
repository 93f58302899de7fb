#pragma once

// The screens before the field and their buttons:
//   start     sets up analytics and the banner and moves on at once (the state keeper stands
//             here, its game start runs first);
//   menu2     the language screen: object135 English, object1351 Russian;
//   glavmenu  the main menu: the title nazvanie, object14441 play, object1444 exit (the first
//             release in a launch opens the review request otsiv, a later one ends the game),
//             object144411 store page, and the menu music starter muzika_v_menu.
// Every button shows its pressed image from a press over it to the next release anywhere, and
// acts on a release over it.

#include <string>
#include <vector>

#include "platform/build_config.h"
#include "platform/world.h"

namespace screens {

inline constexpr const char* kStartRoom = "start";
inline constexpr const char* kLanguageRoom = "menu2";
inline constexpr const char* kMenuRoom = "glavmenu";

inline constexpr const char* kEnglishButton = "object135";
inline constexpr const char* kRussianButton = "object1351";
inline constexpr const char* kPlayButton = "object14441";
inline constexpr const char* kExitButton = "object1444";
inline constexpr const char* kStoreButton = "object144411";
inline constexpr const char* kTitleKind = "nazvanie";
inline constexpr const char* kMenuMusicKind = "muzika_v_menu";

inline constexpr double kMenuButtonDepth = -34;

// The Play button's spot on the 480 x 800 main menu. A release on it is the pointer's last
// place when the field starts, and the camera placer takes that into the first view
// (board/field.h places the placer for this spot).
inline constexpr double kPlayX = 240, kPlayY = 420;
inline constexpr double kTitleDepth = -31;

// Registers the kinds of the menu screens, of the interstitial request and of the review
// request.
void register_menu_kinds(plat::World& w);

// The rooms start, menu2 and glavmenu, in this order, with their standing instances. The
// buttons move on to the next room, so the field play_room must be added right after them.
std::vector<plat::RoomDef> menu_rooms();

// The click of a button: sound3 once, if the sound is on.
void menu_click(plat::World& w);

// The store page that the main menu's store button and the review request's "leave a review"
// open: this build's link (a world's service; tests set their own).
struct StoreLink {
    std::string url = plat::build::kStoreLink;
    bool missing_said = false;
};

// Opens the store page through the shell. Only an https link is opened; a build without one
// says so on stderr, once per launch, with how to set it, and opens nothing.
void open_store_page(plat::World& w);

// An image button of its own kind: depth and normal image at creation, the pressed image from
// a press over it, the normal image again at any release, and `action` after a release over it
// (the normal image restored first).
void define_menu_button(plat::World& w, const char* kind, const char* normal, const char* pressed,
                        double depth, plat::Handler action);

}  // namespace screens
