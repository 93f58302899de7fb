#include "platform/sdl/drawing/stretch.h"

#include <pixman.h>

#include <cstdint>

namespace plat::sdl {

bool stretch_part(const PixelsRef& src, int dst_w, int dst_h, const SDL_Rect& part, Uint32* out, int out_pitch) {
    if (src.w < 1 || src.h < 1 || dst_w < 1 || dst_h < 1 || part.w < 1 || part.h < 1) return true;
    // pixman reads the pixels only; it takes them without const.
    auto* bits = const_cast<std::uint32_t*>(reinterpret_cast<const std::uint32_t*>(src.pixels));
    pixman_image_t* from = pixman_image_create_bits_no_clear(PIXMAN_a8r8g8b8, src.w, src.h, bits, src.pitch);
    pixman_image_t* to = pixman_image_create_bits_no_clear(PIXMAN_a8r8g8b8, part.w, part.h,
                                                           reinterpret_cast<std::uint32_t*>(out), out_pitch);
    const bool ok = from && to;
    if (ok) {
        // SDL steps (source << 16) / output a pixel and samples output pixel i at
        // i * step + (step / 2 rounded) - 1/2, as pixman does with this scale.
        pixman_transform_t scale;
        pixman_transform_init_scale(&scale,
                                    static_cast<pixman_fixed_t>((static_cast<Uint32>(src.w) << 16) / static_cast<Uint32>(dst_w)),
                                    static_cast<pixman_fixed_t>((static_cast<Uint32>(src.h) << 16) / static_cast<Uint32>(dst_h)));
        pixman_image_set_transform(from, &scale);
        pixman_image_set_filter(from, PIXMAN_FILTER_BILINEAR, nullptr, 0);
        pixman_image_set_repeat(from, PIXMAN_REPEAT_PAD);
        pixman_image_composite32(PIXMAN_OP_SRC, from, nullptr, to, part.x, part.y, 0, 0, 0, 0, part.w, part.h);
    }
    if (from) pixman_image_unref(from);
    if (to) pixman_image_unref(to);
    return ok;
}

}  // namespace plat::sdl
