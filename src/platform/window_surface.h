// A window the host lends to draw on (the character screen, the page display):
// its cairo context wrapped as a canvas for as long as the object lives, and
// handed back when painting ends. A host that lends none gets nothing drawn.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/canvas.h"

namespace pyrle {

class WindowSurface {
public:
    explicit WindowSurface(std::int64_t window);
    ~WindowSurface();
    WindowSurface(const WindowSurface&) = delete;
    WindowSurface& operator=(const WindowSurface&) = delete;

    // Null when the host lent no surface.
    canvas::Canvas* canvas() { return canvas_.get(); }
    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }

private:
    std::int64_t window_;
    void* context_ = nullptr;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::unique_ptr<canvas::Canvas> canvas_;
};

}  // namespace pyrle
