#include "ui/qt/WindowPlacement.h"

#include <gtest/gtest.h>

namespace tesmora::ui {
namespace {

// The framed window is what the user sees centred. A frame whose title bar
// is 30 pixels high moves the client area 15 pixels down from where a window
// without one would sit; centring the client alone put the window half a
// title bar too high.
TEST(WindowPlacementTest, CentresTheFramedWindow) {
    const QSize client(605, 465);
    const struct {
        const char* name;
        QMargins frame;
        QRect available;
        QPoint frameTopLeft;
    } rows[] = {
        {"no frame", {}, QRect(0, 0, 1280, 1024), QPoint(337, 279)},
        {"title bar and borders", QMargins(4, 30, 4, 4), QRect(0, 0, 1280, 1024),
         QPoint(333, 262)},
        {"a panel above the available area", QMargins(4, 30, 4, 4), QRect(0, 40, 1280, 984),
         QPoint(333, 282)},
        {"a second screen to the right", QMargins(1, 24, 1, 1), QRect(1920, 0, 1024, 768),
         QPoint(1920 + 208, 139)},
        {"a screen smaller than the window", QMargins(4, 30, 4, 4), QRect(0, 0, 600, 400),
         QPoint(0, 0)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QPoint topLeft = CentredFramePosition(client, row.frame, row.available);
        EXPECT_EQ(topLeft, row.frameTopLeft);
        if (row.available.width() >= client.width() + row.frame.left() + row.frame.right()) {
            // The frame's centre is the available area's, to the pixel.
            const QRect framed(topLeft, client.grownBy(row.frame));
            EXPECT_LE((framed.center() - row.available.center()).manhattanLength(), 1);
        }
    }
}

} // namespace
} // namespace tesmora::ui
