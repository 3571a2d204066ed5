// Metafiles: a canvas that records Windows metafile records (written with
// libUEMF), and players that read Windows and enhanced metafiles (checked with
// libUEMF) and play their drawing, object and mapping records onto a canvas.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/canvas.h"

namespace pyrle::canvas {

// Records every call as a metafile record. Metafile coordinates are 16-bit: a
// value beyond them is never wrapped; the canvas marks itself overflowed and
// the metafile must not be written. Text is measured as the cairo back end
// measures it on a 96 dpi device, through the drawing library, loaded only when
// a text is measured.
class MetafileCanvas final : public Canvas {
public:
    MetafileCanvas();
    ~MetafileCanvas() override;
    // The metafile: its 18-byte header, the records and the end record.
    std::vector<unsigned char> finish();
    bool overflowed() const { return overflowed_; }
    // A text was placed or measured without the drawing library's fonts (said
    // by the loader): its positions are not the metafile's to keep.
    bool unmeasured() const { return unmeasured_; }

private:
    struct Objects;
    void append(char* record);
    bool fits(std::int64_t v);
    void selectNew(int kind);
    void onMapMode() override;
    void onWindowOrg() override;
    void onWindowExt() override;
    void onViewportOrg() override;
    void onViewportExt() override;
    void onPen() override;
    void onBrush() override;
    void onFont() override;
    void onBkMode() override;
    void onTextColour() override;
    void onBkColour() override;
    void onTextAlign() override;
    void onMoveTo() override;
    void onLineTo(Point from, Point to) override;
    void onPolyline(std::span<const Point> points) override;
    void onPolygon(std::span<const Point> points) override;
    void onRectangle(const Rect& r) override;
    void onEllipse(const Rect& box) override;
    void onArc(const Rect& box, Point start, Point end) override;
    void onTextOut(Point at, std::string_view text) override;
    void onSelectClip() override;
    void onIntersectClip(const Rect& logical) override;
    void onSaveDC() override;
    void onRestoreDC(int level) override;
    double measureDevice(std::string_view text) override;
    void metricsDevice(double& ascent, double& descent, double& internalLeading, double& averageWidth,
                       double& maxWidth) override;

    std::vector<unsigned char> records_;
    std::unique_ptr<Objects> objects_;
    std::uint32_t largest_ = 0;  // the longest record, in 16-bit words
    bool overflowed_ = false;
    bool unmeasured_ = false;
    int savedDepth_ = 0;
};

// The 18-byte header of a Windows metafile and the records after it: the
// header's own size fields are checked against the bytes given. False when
// they do not fit.
bool CheckWindowsMetafile(std::span<const unsigned char> bits);
// Plays the records onto the canvas as the mapping stands; a record that runs
// past the end, or the end record, ends the play.
void PlayWindowsMetafile(Canvas& dc, std::span<const unsigned char> bits);

// An enhanced metafile: its header record and the sizes it gives are checked
// against the bytes. False when they do not fit.
bool CheckEnhancedMetafile(std::span<const unsigned char> bits);
// Plays the picture into the rectangle (logical units of the canvas): its frame
// is mapped onto the rectangle on top of the picture's own mapping.
void PlayEnhancedMetafile(Canvas& dc, std::span<const unsigned char> bits, const Rect& into);

}  // namespace pyrle::canvas
