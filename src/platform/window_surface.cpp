#include "platform/window_surface.h"

#include "platform/drawing.h"
#include "platform/host.h"

namespace pyrle {

WindowSurface::WindowSurface(std::int64_t window) : window_(window) {
    // Without the drawing library the window is not borrowed at all.
    if (!drawing::Library()) return;
    if (!hostWindowSurfaceBegin(window_, context_, width_, height_)) return;
    canvas_ = canvas::LendPageCanvas(context_);
}

WindowSurface::~WindowSurface() {
    if (context_ == nullptr) return;
    // The canvas lets go of the context before the host is told painting ended.
    canvas_.reset();
    hostWindowSurfaceEnd(window_, context_);
}

}  // namespace pyrle
