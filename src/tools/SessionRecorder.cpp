/*
 * Appends replayable script lines to a stream: a header first, then each dispatcher input or
 * outside note under the number of its frame. The observer set in start and callers from outside
 * both go through note, which has atCurrentFrame put the frame line ahead of the command. The
 * clock is held by pointer, so it must outlive the recording. A write failure is remembered until
 * finish reports it.
 */
#include "tools/SessionRecorder.h"

#include "game/FirstGameGuide.h"

#include <cstdio>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "tools/Script.h"
#include "tools/ScriptClock.h"

namespace {

// Enough digits that the float read back is the float written.
std::string exact(float v) {
    // Nine significant digits identify any 32-bit float: 0.1f is written as 0.100000001.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

const char* phaseName(engine::TouchPhase phase) {
    switch (phase) {
        case engine::TouchPhase::Began: return "began";
        case engine::TouchPhase::Moved: return "moved";
        case engine::TouchPhase::Ended: return "ended";
        case engine::TouchPhase::Cancelled: return "cancelled";
    }
    return "cancelled";
}

}  // namespace

// The dispatcher's observer captures this object, so it has to be removed before the object goes;
// after an explicit finish this does nothing.
SessionRecorder::~SessionRecorder() { static_cast<void>(finish()); }

bool SessionRecorder::start(const std::string& path, uint32_t seed, const ScriptClock& clock, int width, int height,
                            std::string& error) {
    auto out = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
    if (!*out) {
        error = "cannot write the recording '" + path + "'";
        return false;
    }
    // Members change only once the file is open, so a failed start leaves the recorder as it was.
    out_ = std::move(out);
    writeFailed_ = false;
    clock_ = &clock;
    *out_ << "# A recorded session of lumivale; replay it with --script.\n"
          << "seed " << seed << "\n"
          << "wall " << clock.wallStart() << "\n";
    if (width > 0 && height > 0) *out_ << "size " << width << " " << height << "\n";
    // A session that may show the first game's guide replays with it.
    if (FirstGameGuide::isAllowed()) *out_ << "guide on\n";
    engine::Director::getInstance()->getEventDispatcher().setInputObserver(
        [this](const engine::EventDispatcher::InjectedInput& in) {
            if (in.isKey) {
                const std::string name = ScriptParser::keyName(static_cast<int>(in.key));
                if (name.empty()) return;  // no script can press it; the game ignores it too
                note(std::string(in.pressed ? "key-down " : "key-up ") + name);
                return;
            }
            if (in.isScroll) {
                note("scroll " + exact(in.point.x) + " " + exact(in.point.y) + " " + exact(in.notches.x) + " " +
                     exact(in.notches.y));
                return;
            }
            note(std::string("touch ") + phaseName(in.phase) + " " + std::to_string(in.id) + " " +
                 exact(in.point.x) + " " + exact(in.point.y));
        });
    return true;
}

void SessionRecorder::atCurrentFrame() {
    const uint64_t frame = clock_->frames();
    // Inputs of one frame share one line: touches at frames 12, 12 and 15 give "frame 12" once,
    // then "frame 15". The initial UINT64_MAX lets frame 0 get its line too.
    if (frame == lastFrame_) return;
    lastFrame_ = frame;
    *out_ << "frame " << frame << "\n";
}

void SessionRecorder::note(const std::string& command) {
    if (!out_) return;
    atCurrentFrame();
    *out_ << command << "\n";
    out_->flush();  // a crash mid-session keeps what came before it
    // Checked after the flush, when a failed write of buffered text shows in the stream.
    writeFailed_ = writeFailed_ || !*out_;
}

bool SessionRecorder::finish() {
    if (!out_) return !writeFailed_;
    atCurrentFrame();
    out_->flush();
    writeFailed_ = writeFailed_ || !*out_;
    out_->close();
    // Closing can fail as well, so the stream is asked before it is released.
    writeFailed_ = writeFailed_ || out_->fail();
    out_.reset();
    if (engine::Director::hasInstance()) engine::Director::getInstance()->getEventDispatcher().setInputObserver(nullptr);
    return !writeFailed_;
}
