/*
 * Checks the data prepared for the host: icon resource names, the tray icon record, and the window
 * and flags in the plugin record.
 */
#include "base/host_records.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/plugin_messages.h"

namespace tw {
namespace {

TEST(TrayIconResourceName, IsIconFollowedByTheNumber) {
    EXPECT_EQ(TrayIconResourceName(1), "ICON1");
    EXPECT_EQ(TrayIconResourceName(3), "ICON3");
    EXPECT_EQ(TrayIconResourceName(5), "ICON5");
}

TEST(FillTrayIconRecord, TellsTheHostWhatToShowAndWhereToReport) {
    int window = 0, icon = 0;
    TrayIconRecord r;
    // Junk in every byte makes a field that is left unset fail the checks below, including the
    // last tip byte checked against zero.
    std::memset(&r, 0x5A, sizeof r);
    FillTrayIconRecord(r, &window, &icon, false);
    EXPECT_EQ(r.size, sizeof(TrayIconRecord));
    EXPECT_EQ(r.window, &window);
    EXPECT_EQ(r.id, 1u);
    EXPECT_EQ(r.flags, 7u);
    EXPECT_EQ(r.callbackMessage, 0x0406u);
    EXPECT_EQ(r.icon, &icon);
    EXPECT_STREQ(r.tip, "Tickwell");
    EXPECT_EQ(r.tip[63], '\0');

    // Refills the same record, so the new tip has to replace the earlier one.
    FillTrayIconRecord(r, &window, &icon, true);
    EXPECT_STREQ(r.tip, "Произнести время...");
}

TEST(NoteClockWindow, StoresTheWindowAndMarksOnlyTheOnTopMode) {
    for (std::int32_t zOrder : {0, 1, 2, 3}) {
        HostPluginRecord record{};
        // Bits set beforehand show that existing flags survive: mode 2 adds 0x10000 to give
        // 0x10003, the other modes add nothing.
        record.flags = 0x3;
        int window = 0;
        NoteClockWindow(record, &window, zOrder);
        EXPECT_EQ(record.window, &window) << zOrder;
        EXPECT_EQ(record.flags, zOrder == 2 ? 0x10003u : 0x3u) << zOrder;
    }
}

} // namespace
} // namespace tw
