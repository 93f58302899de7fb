#pragma once

// The review request of the main menu, opened by the first release of its exit button in a
// launch: otsiv freezes the whole menu, dims it, asks for a review in the chosen language and
// offers object4121 (close) and object4122 (leave a review: opens the store page). Either
// button closes it; it then fades its dim out and stays, drawing nothing, until the menu is
// left.

#include "platform/world.h"
#include "screens/overlay.h"

namespace screens {

inline constexpr const char* kReviewKind = "otsiv";
inline constexpr const char* kReviewCloseButton = "object4121";
inline constexpr const char* kReviewStoreButton = "object4122";

inline constexpr double kReviewDepth = -33;
inline constexpr double kReviewButtonDepth = -35;

inline constexpr const char* kReviewTextRus =
    "Внимание!#Игра находится в разработке#и нам очень важно узнать#твоё мнение.#Напиши, что "
    "бы ты хотел#увидеть в новой версии.#Оставь отзыв!";
inline constexpr const char* kReviewTextEng =
    "Attention!#Game is under construction#and it is very important#for us to know your "
    "opinion.#Write what you would like#to see in the game!#Leave a review!";
inline constexpr double kReviewTextX = 245, kReviewTextY = 262;

// It opens, dims and closes as the field's overlays do (screens/overlay.h), and keeps their
// variables.
using ReviewVars = OverlayVars;

void register_review_kinds(plat::World& w);

}  // namespace screens
