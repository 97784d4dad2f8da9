#include "ui/qt/WindowPlacement.h"

#include <algorithm>

namespace tesmora::ui {

QPoint CentredFramePosition(const QSize& clientSize, const QMargins& frame, const QRect& available) {
    const QSize framed = clientSize.grownBy(frame);
    const QPoint centred = available.topLeft() + QPoint((available.width() - framed.width()) / 2,
                                                        (available.height() - framed.height()) / 2);
    return {std::max(centred.x(), available.left()), std::max(centred.y(), available.top())};
}

} // namespace tesmora::ui
