/*
 * Centres the framed size, then steps inward past the frame to reach the client area's position.
 */
#include "ui/qt/WindowPlacement.h"

#include <algorithm>

namespace tesmora::ui {

QRect CentredClientGeometry(const QSize& clientSize, const QMargins& frame, const QRect& available) {
    const QSize framed = clientSize.grownBy(frame);
    const int left = available.left() + (available.width() - framed.width()) / 2;
    const int top = available.top() + (available.height() - framed.height()) / 2;
    // A 1000-wide frame in 800 pixels from 0 gives left -100, raised to 0 here.
    const QPoint frameTopLeft(std::max(left, available.left()), std::max(top, available.top()));
    return {frameTopLeft + QPoint(frame.left(), frame.top()), clientSize};
}

} // namespace tesmora::ui
