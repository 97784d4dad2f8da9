#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace tesmora::ui {

/// Where the frame's top-left corner goes for a window whose client area is
/// `clientSize` and whose frame adds `frame` around it, so that the framed
/// window is centred in `available`. A window larger than `available` keeps
/// its title bar on the screen.
QPoint CentredFramePosition(const QSize& clientSize, const QMargins& frame, const QRect& available);

} // namespace tesmora::ui
