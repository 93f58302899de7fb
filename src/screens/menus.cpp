/*
 * Builds the three rooms before the field and the image buttons on them. Each button runs its
 * action on release: the language buttons set `eng` or `rus`, which the title and the review
 * request read later, while `zvuk` decides whether clicks and menu music sound. The buttons and
 * the start room advance with goto_next rather than by room name, so the flow depends on the order
 * in which menu_rooms returns the rooms and on the field being added after them.
 */
#include "screens/menus.h"

#include <cstdio>
#include <string>

#include "platform/build_config.h"
#include "platform/images.h"
#include "platform/services.h"
#include "screens/adverts.h"
#include "screens/game.h"
#include "screens/review.h"
#include "state/globals.h"
#include "state/kinds.h"

namespace screens {

namespace {

constexpr int kScreenW = 480, kScreenH = 800;

// Button spots. None lies under the review request's buttons at (120, 550) and (360, 550), and
// no two overlap (buttons are 200 x 80, centred).
constexpr double kEnglishX = 240, kEnglishY = 330;
// A button reaches 100 across and 40 up and down from its spot: English covers y 290 to 370 and
// Russian 430 to 510, leaving 60 between them.
constexpr double kRussianX = 240, kRussianY = 470;
constexpr double kTitleX = 240, kTitleY = 200;
// Covers y 650 to 730, clear of the review buttons, which end at 590; store ends at x 220 and exit
// starts at 260.
constexpr double kStoreX = 120, kStoreY = 690;
constexpr double kExitX = 360, kExitY = 690;

void hide_banner(plat::World& w) { plat::ads_of(w).banner_move(kBannerAwayX, w.display_h()); }

// The view has the room's size and starts at its origin, so instance positions are also view
// positions. The caller adds the instances and the entry handler.
plat::RoomDef screen(const char* name) {
    plat::RoomDef r;
    r.name = name;
    r.w = kScreenW;
    r.h = kScreenH;
    r.view = plat::View{0, 0, kScreenW, kScreenH};
    return r;
}

void register_buttons(plat::World& w) {
    define_menu_button(w, kEnglishButton, "sprite122", "sprite1221", kMenuButtonDepth,
                       [](plat::World& w, plat::Instance&) {
                           state::G(w).eng = 1;
                           menu_click(w);
                           w.goto_next();
                       });
    define_menu_button(w, kRussianButton, "sprite123", "sprite1231", kMenuButtonDepth,
                       [](plat::World& w, plat::Instance&) {
                           state::G(w).rus = 1;
                           menu_click(w);
                           w.goto_next();
                       });
    define_menu_button(w, kPlayButton, "sprite128", "sprite1281", kMenuButtonDepth,
                       [](plat::World& w, plat::Instance&) {
                           // The music starter loops sound4 under this same test, so the loop is
                           // stopped here before the field is entered. The click needs no second
                           // test, hence no menu_click.
                           if (state::G(w).zvuk == 1) {
                               w.audio().stop(plat::Sound::sound4);
                               w.audio().play(plat::Sound::sound3);
                           }
                           w.goto_next();
                       });
    define_menu_button(w, kExitButton, "sprite126", "sprite1261", kMenuButtonDepth,
                       [](plat::World& w, plat::Instance& self) {
                           menu_click(w);
                           state::Globals& g = state::G(w);
                           // `otsivi` is set after the first request opens, so that release ends
                           // nothing; the next one finds 1 and ends the game before another
                           // request can be created.
                           if (g.otsivi == 1) {
                               w.end_game();
                               return;
                           }
                           // The request freezes this button as it opens; the rest still runs.
                           w.create(kReviewKind, self.x, self.y);
                           g.otsivi = 1;
                       });
    define_menu_button(w, kStoreButton, "sprite130", "sprite1301", kMenuButtonDepth,
                       [](plat::World& w, plat::Instance&) {
                           menu_click(w);
                           open_store_page(w);
                       });
}

}  // namespace

void menu_click(plat::World& w) {
    if (state::G(w).zvuk == 1) w.audio().play(plat::Sound::sound3);
}

void open_store_page(plat::World& w) {
    // Held by reference, so that `missing_said` stays set in the world's service for later calls.
    StoreLink& store = w.service<StoreLink>();
    if (store.url.starts_with("https://")) {
        plat::shell_of(w).open_url(store.url);
        return;
    }
    if (store.missing_said) return;
    store.missing_said = true;
    if (store.url.empty())
        std::fprintf(stderr, "tamurix: no store link was set in this build, so the store buttons open nothing; ");
    else
        std::fprintf(stderr, "tamurix: the store link \"%s\" is not an https link, so the store buttons open nothing; ",
                     store.url.c_str());
    // Finishes the line begun by either branch above, so both reasons share one instruction and
    // one newline.
    std::fprintf(stderr, "set one with cmake -DGAME_STORE_LINK=https://... and build again\n");
}

void define_menu_button(plat::World& w, const char* kind, const char* normal, const char* pressed,
                        double depth, plat::Handler action) {
    plat::KindId k = w.define({.name = kind, .depth = depth, .image = normal});
    // Images are looked up when used: they may be registered after the kinds.
    auto look = [](std::string name) {
        // The name is kept as a string owned by the handler, so the caller's pointer need not
        // outlive the registration.
        return [name = std::move(name)](plat::World&, plat::Instance& self) {
            self.image = plat::images().find(name);
        };
    };
    plat::Handler show_normal = look(normal);
    w.on(k, plat::Ev::Create, [show_normal, depth](plat::World& w, plat::Instance& self) {
        self.depth = depth;
        show_normal(w, self);
    });
    w.on(k, plat::Ev::PressOn, look(pressed));
    w.on(k, plat::Ev::ReleaseAny, show_normal);
    // The normal image is set here as well as in ReleaseAny, so the action starts from it
    // whichever of the two events runs first. The action comes last because it may leave the room;
    // an empty one is allowed and leaves only the image change.
    w.on(k, plat::Ev::ReleaseOn,
         [show_normal, action = std::move(action)](plat::World& w, plat::Instance& self) {
             show_normal(w, self);
             if (action) action(w, self);
         });
}

void register_menu_kinds(plat::World& w) {
    register_buttons(w);

    plat::KindId title = w.define({.name = kTitleKind, .depth = kTitleDepth, .mask = plat::kNoMask});
    // The kind is defined without an image, so the title gets one in its first step, once a
    // language is set. English is tested last and wins if both flags are 1.
    w.on(title, plat::Ev::Step, [](plat::World& w, plat::Instance& self) {
        self.depth = kTitleDepth;
        const state::Globals& g = state::G(w);
        if (g.rus == 1) self.image = plat::images().find("sprite136");
        if (g.eng == 1) self.image = plat::images().find("sprite137");
    });

    plat::KindId music =
        w.define({.name = kMenuMusicKind, .mask = plat::kNoMask, .visible = false});
    // The loop starts at creation, so returning from the field, where exit_field stops sound1,
    // starts the menu music again if the sound is on.
    w.on(music, plat::Ev::Create, [](plat::World& w, plat::Instance&) {
        if (state::G(w).zvuk == 1) w.audio().loop(plat::Sound::sound4);
    });

    register_advert_kinds(w);
    register_review_kinds(w);
}

std::vector<plat::RoomDef> menu_rooms() {
    std::vector<plat::RoomDef> rooms;

    plat::RoomDef start = screen(kStartRoom);
    start.instances = {{state::kKeeperKind, 240, 410}};
    start.on_enter = [](plat::World& w) {
        plat::analytics_of(w).init(plat::build::kAnalyticsId, 0);
        plat::ads_of(w).banner_add(plat::build::kBannerUnitId, 1);
        // Start is only passed through: analytics and the banner are set up before the move, so
        // the rooms after it can already use both.
        w.goto_next();
    };
    rooms.push_back(std::move(start));

    plat::RoomDef language = screen(kLanguageRoom);
    language.instances = {{kEnglishButton, kEnglishX, kEnglishY},
                          {kRussianButton, kRussianX, kRussianY}};
    language.on_enter = [](plat::World& w) {
        plat::analytics_of(w).screen_view(1);
        // The banner was added in the start room, so it is moved off the display on the first
        // screen that waits for the player.
        hide_banner(w);
    };
    rooms.push_back(std::move(language));

    plat::RoomDef menu = screen(kMenuRoom);
    menu.instances = {{kTitleKind, kTitleX, kTitleY},
                      {kPlayButton, kPlayX, kPlayY},
                      {kExitButton, kExitX, kExitY},
                      {kStoreButton, kStoreX, kStoreY},
                      {kMenuMusicKind, 0, 0}};
    menu.on_enter = [](plat::World& w) {
        plat::analytics_of(w).screen_view(1);
        // The field's save loader puts the interstitial unit back in force at each entry.
        plat::ads_of(w).interstitial_init(plat::build::kBannerUnitId);
        hide_banner(w);
    };
    rooms.push_back(std::move(menu));

    return rooms;
}

}  // namespace screens
