#include "alarms/alarm_ringing.h"

namespace tw {

namespace {

bool AtItsMinute(const Alarm& a, int hour24, int minute) {
    return a.hour == hour24 && a.minute == minute;
}

// A second dialog request while one is pending is dropped, as the ringing
// dialog thread drops it.
void AskForDialog(RingActions& out, int n, std::string text) {
    if (out.showDialog)
        return;
    out.showDialog = true;
    out.dialogAlarm = n;
    out.dialogText = std::move(text);
}

void StopInto(AlarmBoard& board, RingActions& out) {
    for (Alarm& a : board.entries) {
        if (a.ringing) {
            a.ringing = false;
            a.silenced = true;
            out.stopSound = true;
        }
    }
    if (board.bellWanted != 0 || board.bellShown != 0) {
        board.bellWanted = 0;
        out.settleBell = true;
    }
}

// The first part of a check: a ring or a silence that has outlived its
// minute ends, whatever the alarm's switch and time now say (an import or a
// setup dialog may have changed them while it rang). Answers whether the
// check is over.
bool EndOutlived(AlarmBoard& board, int n, int hour24, int minute, bool voiceLoaded,
                 RingActions& out) {
    Alarm& a = board.entries[n];
    if (!a.ringing && !a.silenced)
        return false;
    if (AtItsMinute(a, hour24, minute))
        return true;
    if (a.ringing) {
        // Nobody stopped it: with a voice and no message the time is spoken,
        // unless the alarm has been switched off or emptied meanwhile.
        const bool canRing = a.enabled && !a.unusable;
        if (canRing && a.messageText.empty() && voiceLoaded) {
            StopInto(board, out);
            out.speak = true;
            AskForDialog(out, n, "Будильник сработал в " + a.timeText + " !!!");
        } else {
            StopInto(board, out);
        }
    } else {
        a.silenced = false;
    }
    return true;
}

void StartIfDue(AlarmBoard& board, int n, int hour24, int minute, bool voiceLoaded,
                RingActions& out) {
    Alarm& a = board.entries[n];
    if (!a.enabled || a.unusable || a.ringing || a.silenced || !AtItsMinute(a, hour24, minute))
        return;
    a.ringing = true;
    out.holdSpeech = true;
    if (minute == 0)
        out.holdChime = true;
    out.startSound = true;
    if (!a.messageText.empty()) {
        AskForDialog(out, n, a.timeText + "\r\r" + a.messageText);
        return;
    }
    if (!voiceLoaded)
        AskForDialog(out, n, "Будильник сработал в " + a.timeText + " !!!");
    // One bell icon: a second ring in the same tray keeps the first one's tip.
    if (board.bellWanted == 0) {
        board.bellWanted = ++board.rings;
        if (board.bellWanted == 0) // the count wrapped
            board.bellWanted = ++board.rings;
        board.bellTip = "Будильник в " + a.timeText;
        if (board.bellTip.size() > kBellTipLength)
            board.bellTip.resize(kBellTipLength);
        out.settleBell = true;
    }
}

} // namespace

RingActions CheckAlarm(AlarmBoard& board, int n, int hour24, int minute, bool voiceLoaded) {
    RingActions out;
    if (!EndOutlived(board, n, hour24, minute, voiceLoaded, out))
        StartIfDue(board, n, hour24, minute, voiceLoaded, out);
    return out;
}

RingActions CheckAlarms(AlarmBoard& board, int hour24, int minute, bool voiceLoaded) {
    RingActions ended;
    for (int n = 0; n < kAlarmCount; ++n)
        EndOutlived(board, n, hour24, minute, voiceLoaded, ended);
    RingActions started;
    for (int n = 0; n < kAlarmCount; ++n)
        StartIfDue(board, n, hour24, minute, voiceLoaded, started);
    if (!started.startSound)
        return ended;
    // A ring that starts wins: the ended ring's speech would play over the
    // new loop and end it (a process plays one sound at a time), and its
    // dialog would take the place of the new ring's.
    started.stopSound = ended.stopSound;
    started.settleBell = started.settleBell || ended.settleBell;
    return started;
}

RingActions StopAlarms(AlarmBoard& board) {
    RingActions out;
    StopInto(board, out);
    return out;
}

RingActions StopAlarmsAndSpeak(AlarmBoard& board) {
    RingActions out = StopAlarms(board);
    out.speak = true;
    return out;
}

RingActions StopIfRinging(AlarmBoard& board) {
    RingActions out;
    if (AnyAlarmRinging(board.entries)) {
        StopInto(board, out);
        out.wasRinging = true;
    }
    return out;
}

bool AnyAlarmRinging(const AlarmList& alarms) {
    for (const Alarm& alarm : alarms) {
        if (alarm.ringing)
            return true;
    }
    return false;
}

void SilenceAlarms(AlarmList& alarms) {
    for (Alarm& alarm : alarms) {
        alarm.ringing = false;
        alarm.silenced = true;
    }
}

BellChange SettleBellIcon(const AlarmBoard& board) {
    BellChange change;
    if (board.bellShown != 0 && board.bellShown != board.bellWanted)
        change.remove = true;
    if (board.bellWanted != 0 && board.bellWanted != board.bellShown) {
        change.add = true;
        change.ring = board.bellWanted;
        change.tip = board.bellTip;
    }
    return change;
}

void NoteBellIcon(AlarmBoard& board, const BellChange& change, bool accepted) {
    if (change.remove)
        board.bellShown = 0;
    if (!change.add)
        return;
    if (accepted)
        board.bellShown = change.ring;
    else if (board.bellWanted == change.ring)
        board.bellWanted = 0;
}

void DropBellIcon(AlarmBoard& board) {
    board.bellWanted = 0;
}

} // namespace tw
