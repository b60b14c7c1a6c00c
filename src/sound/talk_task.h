// The talk task: strikes the chime, then says the time, on a thread of its
// own. Here are its decisions and its body over ports; the thread itself,
// the sound calls and the keyboard belong to the Win32 adapter.
#pragma once

#include <atomic>
#include <string>

#include "sound/phrase_builder.h"
#include "sound/talk_flags.h"
#include "sound/voice_port.h"

namespace tw {

struct SchedulerState;

// Everything one talk task needs, copied when it is started so that the
// scheduler's next tick cannot change it under the running thread.
struct TalkJob {
    bool chime = false;
    bool speak = false;
    int strikes = 1; // chime strikes
    int hour = 0;    // as said: 0..23 in 24-hour speech, else 1..12
    int minute = 0;
    PhraseSettings phrase;
    bool debugArmed = false; // the talking debugger may show its listing at the end
};

// What the talk task does through the plugin besides the words.
class TalkPort {
public:
    virtual ~TalkPort() = default;
    // One strike: the kKeyChimeWaveFile, else the embedded "CHIMES"; returns
    // when the sound has ended.
    virtual void PlayChimeStrike() = 0;
    // Shift and Ctrl are both held at this moment.
    virtual bool DebugKeysHeld() = 0;
    // The talking debugger's message box; returns when it is closed.
    virtual void ShowTalkDebugger(const std::string& text) = 0;
};

// A request may start a task: none runs (its thread handle is still set
// until the window has handled its end), a pack has been listed once, and
// no pack is being loaded. A refused request is dropped, not queued.
bool TalkTaskMayStart(bool talkThreadRunning, bool voiceLoadRunning, const TalkFlags& flags);

// The job for a request: the strike count, hour, minute and marker the
// scheduler gave last. The debugger is armed by Ctrl held without Shift.
TalkJob MakeTalkJob(bool chime, bool speak, const SchedulerState& scheduler, bool ctrlDown,
                    bool shiftDown);

// The talk body: strikes, then words, each only while `voiceLoaded` holds;
// `talkBusy` is set throughout. Returns the names played.
std::string RunTalkBody(TalkFlags& flags, const TalkJob& job, TalkPort& port, VoicePort& voice,
                        std::string_view resourceCache);

// The talk thread: the body, with the slot marked as handled before
// `talkBusy` clears (the talking debugger's box comes after). The adapter
// then posts MSG_SPEAK_DONE.
std::string RunTalkThread(TalkFlags& flags, const TalkJob& job, TalkPort& port, VoicePort& voice,
                          std::string_view resourceCache);

// Cuts a running task short and returns once it has ended: the strike or
// word sounding finishes, nothing follows. `waitUntilClear` blocks until the
// flag it is given reads false.
void StopTalking(TalkFlags& flags, void (*waitUntilClear)(const std::atomic<bool>&));

} // namespace tw
