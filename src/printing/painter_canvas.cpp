/*
 * Draws a report through QPainter, in the pixels of the paged device the painter is active on.
 * Measuring and drawing both go through Made, which builds a font and its metrics once per
 * description, so the layout measures with the same font that Text later draws with. The const
 * measuring calls fill these caches without a lock, so a canvas belongs to one thread at a time.
 * Text also remembers the font it last set, so other code must not change the painter's font
 * meanwhile.
 */
#include "printing/painter_canvas.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QString>

namespace mw {
namespace {

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

CPainterCanvas::CPainterCanvas(QPainter& painter, QPagedPaintDevice& device)
    : m_painter(painter), m_device(device)
{
}

PageArea CPainterCanvas::Page() const
{
    return {m_device.width(), m_device.height(), m_device.logicalDpiX(), m_device.logicalDpiY()};
}

QFont CPainterCanvas::QtFont(const PrintFont& font) const
{
    return Made(font).qt;
}

QFont CPainterCanvas::MakeFont(const PrintFont& font) const
{
    QFont qt(FromUtf8(font.faceName));
    // Pixel sizes are the device's own pixels, so the font keeps its size at any resolution.
    qt.setPixelSize(std::max(1, font.height));
    // Qt takes weights from 1 to 1000; a record with weight 0 gets 1.
    qt.setWeight(static_cast<QFont::Weight>(std::clamp(font.weight, 1, 1000)));
    qt.setItalic(font.italic);
    qt.setUnderline(font.underline);
    qt.setStrikeOut(font.strikeOut);
    // The family is compared by its high four bits alone, so the low bits do not matter.
    if ((font.pitchAndFamily & 0xF0) == kRomanFamily)
        qt.setStyleHint(QFont::Serif);
    if (font.width > 0) {
        // The record's width is an average character width; Qt stretches by percent.
        const int natural = QFontMetrics(qt, &m_device).averageCharWidth();
        // A natural width of 10 and a wanted one of 12 give a stretch of 120; a natural width of 0
        // would divide by zero.
        if (natural > 0)
            qt.setStretch(std::clamp(font.width * 100 / natural, 1, 4000));
    }
    return qt;
}

CPainterCanvas::MadeFont& CPainterCanvas::Made(const PrintFont& font) const
{
    // A report uses a handful of fonts, mostly the same one many times in a row.
    if (m_last != nullptr && m_last->font == font)
        return *m_last;
    for (const auto& made : m_fonts) {
        if (made->font == font) {
            m_last = made.get();
            return *m_last;
        }
    }
    const QFont qt = MakeFont(font);
    m_fonts.push_back(std::make_unique<MadeFont>(MadeFont{font, qt, QFontMetrics(qt, &m_device), {}}));
    m_last = m_fonts.back().get();
    return *m_last;
}

FontMeasure CPainterCanvas::Measure(const PrintFont& font) const
{
    const QFontMetrics& metrics = Made(font).metrics;
    return {metrics.ascent() + metrics.descent(), metrics.averageCharWidth(), metrics.leading()};
}

int CPainterCanvas::TextWidth(const PrintFont& font, std::string_view text) const
{
    MadeFont& made = Made(font);
    if (const auto known = made.widths.find(text); known != made.widths.end())
        return known->second;
    const int width = made.metrics.horizontalAdvance(FromUtf8(text));
    // The table is emptied before the insertion, so the new width stays and the size never passes
    // the limit.
    if (made.widths.size() >= kMaxKeptWidths)
        made.widths.clear();
    made.widths.emplace(std::string(text), width);
    return width;
}

void CPainterCanvas::Text(const PrintFont& font, int x, int y, std::string_view text)
{
    const MadeFont& made = Made(font);
    // Made fonts are not removed or moved, so comparing addresses is enough.
    if (m_painterFont != &made) {
        m_painter.setFont(made.qt);
        m_painterFont = &made;
    }
    m_painter.setPen(QPen(Qt::black));
    // drawText wants the baseline, while y is the top of the text: y 100 with an ascent of 40
    // draws at 140.
    m_painter.drawText(x, y + made.metrics.ascent(), FromUtf8(text));
}

void CPainterCanvas::Line(int x1, int y1, int x2, int y2)
{
    m_painter.setPen(QPen(Qt::black, 1));
    m_painter.drawLine(x1, y1, x2, y2);
}

void CPainterCanvas::Bar(int left, int top, int right, int bottom)
{
    // Right and bottom are exclusive: 10 to 13 fills three pixels.
    if (right > left && bottom > top)
        m_painter.fillRect(left, top, right - left, bottom - top, Qt::black);
}

void CPainterCanvas::NewPage()
{
    m_device.newPage();
}

} // namespace mw
