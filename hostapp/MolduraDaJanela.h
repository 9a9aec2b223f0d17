#pragma once

#include <QMargins>

#include <optional>

class QWidget;

// The margins a window manager's frame will add around a top-level window not yet shown, as the
// manager itself says when asked (the frame-extents request of the EWMH protocol); nothing on a
// platform, or under a manager, that does not say. The window's native handle is made if need be.
std::optional<QMargins> MargensDaMoldura(QWidget* janela);
