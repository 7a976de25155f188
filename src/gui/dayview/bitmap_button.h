#pragma once

#include <memory>
#include <span>

#include <QAbstractButton>

#include "gui/resources/bitmap_sizes.h"

class QSvgRenderer;

namespace mw::gui {

// A day view button that shows one of the bitmaps 134 - 163 and nothing else. It is its bitmap's
// size, takes no focus, and draws no caption: a caption only names the letter that presses it
// with Alt, which the day view handles (see CKelView).
class CBitmapButton final : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CBitmapButton)

public:
    explicit CBitmapButton(const QString& caption, QWidget* parent);
    ~CBitmapButton() override;

    // Shows bitmap `number` and takes its size; the same number again changes nothing.
    void SetBitmap(int number);
    [[nodiscard]] int Bitmap() const { return m_bitmap; }
    // Whether the bitmap's picture has been parsed, which waits for its first paint on a screen
    // whose device pixel ratio the build drew it for none of (see BitmapSizeTable).
    [[nodiscard]] bool IsPictureLoaded() const { return m_renderer != nullptr; }

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<QSvgRenderer> m_renderer;
    int m_bitmap = 0;
    QSize m_size;
    std::span<const BitmapRendering> m_renderings;
};

} // namespace mw::gui
