/*
 * Runs the four registrations, the token base ahead of the folder buttons that name it as parent.
 */
#include "board/kinds.h"

#include "board/anchor.h"
#include "board/camera.h"
#include "board/folders.h"
#include "board/token.h"

namespace board {

void register_kinds(plat::World& w) {
    register_token_base(w);
    register_camera(w);
    register_anchor(w);
    register_folders(w);
}

}  // namespace board
