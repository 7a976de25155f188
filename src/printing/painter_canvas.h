#pragma once

#include <string_view>

#include <QFont>

#include "core/analysis/report_canvas.h"

class QPainter;
class QPagedPaintDevice;

namespace mw {

// The report canvas on a paged Qt device: a printer or a PDF document. Positions are the
// device's pixels over its printable area. Each face is found through the system's font
// matching, so a face that is not installed is drawn in the closest one there is (a serif for
// the roman family).
class CPainterCanvas final : public CReportCanvas
{
public:
    // painter must be active on device for the canvas's lifetime.
    CPainterCanvas(QPainter& painter, QPagedPaintDevice& device);

    [[nodiscard]] PageArea Page() const override;
    [[nodiscard]] FontMeasure Measure(const PrintFont& font) const override;
    [[nodiscard]] int TextWidth(const PrintFont& font, std::string_view text) const override;
    void Text(const PrintFont& font, int x, int y, std::string_view text) override;
    void Line(int x1, int y1, int x2, int y2) override;
    void Bar(int left, int top, int right, int bottom) override;
    void NewPage() override;

    // The Qt font a description stands for on this device.
    [[nodiscard]] QFont QtFont(const PrintFont& font) const;

private:
    QPainter& m_painter;
    QPagedPaintDevice& m_device;
};

} // namespace mw
