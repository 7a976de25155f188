#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <QFont>
#include <QFontMetrics>

#include "core/analysis/report_canvas.h"

class QPainter;
class QPagedPaintDevice;

namespace mw {

// The report canvas on a paged Qt device: a printer or a PDF document. Positions are the
// device's pixels over its printable area. Each face is found through the system's font
// matching, so a face that is not installed is drawn in the closest one there is (a serif for
// the roman family). Each font is made and measured once per canvas, and each text's width once
// per font.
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
    struct StringHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    // A font as the device has it, with the widths of the texts measured in it so far.
    struct MadeFont
    {
        PrintFont font;
        QFont qt;
        QFontMetrics metrics;
        std::unordered_map<std::string, int, StringHash, std::equal_to<>> widths;
    };
    // Texts that are all different (entry names) would let the widths grow with the report; the
    // ones worth keeping (numbers, marks, titles) come back long before so many.
    static constexpr std::size_t kMaxKeptWidths = 4096;

    [[nodiscard]] MadeFont& Made(const PrintFont& font) const;
    [[nodiscard]] QFont MakeFont(const PrintFont& font) const;

    QPainter& m_painter;
    QPagedPaintDevice& m_device;
    // Fonts live apart from the list, so that a font found stays where it is as others are added.
    mutable std::vector<std::unique_ptr<MadeFont>> m_fonts;
    mutable MadeFont* m_last = nullptr;
    const MadeFont* m_painterFont = nullptr; // the font the painter is set to
};

} // namespace mw
