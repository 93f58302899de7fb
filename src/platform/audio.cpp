/*
 * Logs play, loop and stop calls in order, while one flag per sound tracks looping.
 */
#include "platform/audio.h"

namespace plat {

void RecordingAudio::play(Sound s) { log.push_back({Call::Op::Play, s}); }

void RecordingAudio::loop(Sound s) {
    log.push_back({Call::Op::Loop, s});
    looping_[static_cast<int>(s)] = true;
}

void RecordingAudio::stop(Sound s) {
    log.push_back({Call::Op::Stop, s});
    looping_[static_cast<int>(s)] = false;
}

bool RecordingAudio::playing(Sound s) const { return looping_[static_cast<int>(s)]; }

// Scans the whole log, so two loop calls in a row count as 2 although the flag is simply set
// again.
int RecordingAudio::count(Call::Op op, Sound s) const {
    int n = 0;
    for (const auto& c : log)
        if (c.op == op && c.sound == s) ++n;
    return n;
}

}  // namespace plat
