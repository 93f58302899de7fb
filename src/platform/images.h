#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace plat {

// Geometry of one image as the engine needs it: size, origin and frame count.
// What an image shows is the backend's business; the core only needs its box.
struct ImageInfo {
    std::string name;
    int w = 0, h = 0;
    double ox = 0, oy = 0;  // origin, in image pixels from the top-left corner
    int frames = 1;
};

inline constexpr int kNoImage = -1;

class ImageRegistry {
public:
    // Adds an image (or replaces the geometry of one with the same name) and returns its id.
    int add(ImageInfo info);
    // Id of a named image, or kNoImage.
    int find(std::string_view name) const;
    const ImageInfo& info(int id) const { return images_.at(static_cast<size_t>(id)); }
    // Box geometry of every image, packed for the collision loops.
    struct Geom {
        double ox, oy, w, h;
    };
    const Geom* geom() const { return geom_.data(); }
    bool valid(int id) const { return id >= 0 && static_cast<size_t>(id) < images_.size(); }
    size_t size() const { return images_.size(); }

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::vector<ImageInfo> images_;
    std::vector<Geom> geom_;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> by_name_;
};

// The one registry of the process. Images are registered once at start-up.
ImageRegistry& images();

}  // namespace plat
