#include "board/kinds.h"

#include <string>

#include "board/anchor.h"
#include "board/camera.h"
#include "board/categories.h"
#include "board/folders.h"
#include "board/token.h"
#include "pieces/element_table.h"

namespace board {

void register_kinds(plat::World& w) {
    register_token_base(w);
    register_camera(w);
    register_anchor(w);
    register_folders(w);
}

void register_standin_pieces(plat::World& w) {
    for (const Category& cat : categories()) {
        for (const char* piece : cat.members) {
            if (w.kind(piece) != plat::kNoKind) continue;
            const pieces::Element* e = pieces::element_by_object(piece);
            plat::KindId k = w.define({.name = piece,
                                       .parent = kTokenBase,
                                       .image = std::string("spr_") + piece});
            install_token(w, k, e ? e->held_ru : "", e ? e->held_en : "");
        }
    }
}

}  // namespace board
