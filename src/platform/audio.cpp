#include "platform/audio.h"

namespace plat {

void RecordingAudio::play(Sound s) { log.push_back({Call::Op::Play, s}); }

void RecordingAudio::loop(Sound s) {
    log.push_back({Call::Op::Loop, s});
    int& n = copies_[static_cast<int>(s)];
    if (n == 0) n = 1;
}

void RecordingAudio::stop(Sound s) {
    log.push_back({Call::Op::Stop, s});
    copies_[static_cast<int>(s)] = 0;
}

bool RecordingAudio::playing(Sound s) const { return copies_[static_cast<int>(s)] > 0; }

int RecordingAudio::count(Call::Op op, Sound s) const {
    int n = 0;
    for (const auto& c : log)
        if (c.op == op && c.sound == s) ++n;
    return n;
}

}  // namespace plat
