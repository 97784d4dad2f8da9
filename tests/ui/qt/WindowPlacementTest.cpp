#include "ui/qt/WindowPlacement.h"

#include <gtest/gtest.h>

namespace tesmora::ui {
namespace {

// The framed window is what the user sees centred: a 30-pixel title bar over
// a 4-pixel bottom border moves the client area 13 pixels down from where a
// window without a frame would sit. Centring the client alone put the window
// half a title bar too high.
TEST(WindowPlacementTest, CentresTheFramedWindow) {
    const QSize client(605, 465);
    const struct {
        const char* name;
        QMargins frame;
        QRect available;
        QPoint clientTopLeft;
    } rows[] = {
        {"no frame", {}, QRect(0, 0, 1280, 1024), QPoint(337, 279)},
        {"title bar and borders", QMargins(4, 30, 4, 4), QRect(0, 0, 1280, 1024),
         QPoint(337, 292)},
        {"a panel above the available area", QMargins(4, 30, 4, 4), QRect(0, 40, 1280, 984),
         QPoint(337, 312)},
        {"a second screen to the right", QMargins(1, 24, 1, 1), QRect(1920, 0, 1024, 768),
         QPoint(1920 + 209, 163)},
        {"a screen smaller than the window", QMargins(4, 30, 4, 4), QRect(0, 0, 600, 400),
         QPoint(4, 30)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QRect placed = CentredClientGeometry(client, row.frame, row.available);
        EXPECT_EQ(placed.topLeft(), row.clientTopLeft);
        EXPECT_EQ(placed.size(), client);
        if (row.available.width() >= client.width() + row.frame.left() + row.frame.right()) {
            // The frame's centre is the available area's, to the pixel.
            const QRect framed = placed.marginsAdded(row.frame);
            EXPECT_LE((framed.center() - row.available.center()).manhattanLength(), 1);
        }
    }
}

} // namespace
} // namespace tesmora::ui
