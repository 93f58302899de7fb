/*
 * Gives each distinct name an id that is its index in two parallel vectors, so both must grow and
 * be replaced together.
 */
#include "platform/images.h"

namespace plat {

int ImageRegistry::add(ImageInfo info) {
    int id = find(info.name);
    if (info.frames < 1) info.frames = 1;
    Geom g{info.ox, info.oy, static_cast<double>(info.w), static_cast<double>(info.h)};
    if (id != kNoImage) {
        images_[static_cast<size_t>(id)] = std::move(info);
        geom_[static_cast<size_t>(id)] = g;
        return id;
    }
    // The map copies the name first, because the move on the next line takes it out of info.
    by_name_.emplace(info.name, static_cast<int>(images_.size()));
    images_.push_back(std::move(info));
    geom_.push_back(g);
    return static_cast<int>(images_.size() - 1);
}

int ImageRegistry::find(std::string_view name) const {
    auto it = by_name_.find(name);
    return it == by_name_.end() ? kNoImage : it->second;
}

ImageRegistry& images() {
    static ImageRegistry registry;
    return registry;
}

}  // namespace plat
