#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace tesmora::ui {

/// The client area of a window of `clientSize` whose frame adds `frame` around
/// it, placed so that the framed window is centred in `available`. A window
/// larger than `available` keeps its frame's top-left corner on the screen.
QRect CentredClientGeometry(const QSize& clientSize, const QMargins& frame, const QRect& available);

} // namespace tesmora::ui
