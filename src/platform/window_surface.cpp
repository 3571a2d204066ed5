#include "platform/window_surface.h"

#include "platform/canvas_cairo.h"
#include "platform/host.h"

namespace pyrle {

WindowSurface::WindowSurface(std::int64_t window) : window_(window) {
    if (!hostWindowSurfaceBegin(window_, context_, width_, height_)) return;
    canvas_ = std::make_unique<canvas::CairoCanvas>(context_);
}

WindowSurface::~WindowSurface() {
    if (context_ == nullptr) return;
    // The canvas lets go of the context before the host is told painting ended.
    canvas_.reset();
    hostWindowSurfaceEnd(window_, context_);
}

}  // namespace pyrle
