#pragma once

// The canvas's caches of what it derives from images and texts (ready-made copies, halvings,
// rendered text blocks): values by key, bounded by the bytes they hold. A value found is
// touched; after each insert the least recently used values go while the bytes are over the
// bound, never the one just put in.

#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace plat::sdl {

template <class Key, class Value, class Hash = std::hash<Key>>
class ByteCache {
public:
    explicit ByteCache(std::size_t max_bytes) : max_bytes_(max_bytes) {}

    // The value kept for `key`, now the most recently used; nullptr when there is none.
    Value* find(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        order_.splice(order_.begin(), order_, it->second);
        return &it->second->value;
    }
    // Keeps `value` for `key` (not kept yet) at a cost of `bytes`, then evicts. The value stays
    // where it is until it is evicted.
    Value& insert(const Key& key, Value value, std::size_t bytes) {
        order_.push_front(Entry{key, std::move(value), bytes});
        index_.emplace(key, order_.begin());
        bytes_ += bytes;
        while (bytes_ > max_bytes_ && order_.size() > 1) {
            bytes_ -= order_.back().bytes;
            index_.erase(order_.back().key);
            order_.pop_back();
        }
        return order_.front().value;
    }

    std::size_t size() const { return order_.size(); }
    std::size_t bytes() const { return bytes_; }
    // Calls f(key) for each value kept, the most recently used first.
    template <class F>
    void each_key(F f) const {
        for (const Entry& e : order_) f(e.key);
    }

private:
    struct Entry {
        Key key;
        Value value;
        std::size_t bytes;
    };
    std::size_t max_bytes_, bytes_ = 0;
    std::list<Entry> order_;  // most recently used first
    std::unordered_map<Key, typename std::list<Entry>::iterator, Hash> index_;
};

}  // namespace plat::sdl
