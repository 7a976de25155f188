#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include "gui/controls/custom_control.h"

class QPainterPath;

namespace mw::gui {

// A panel with an optional bevel, border and outline that shows a caption or fills a share
// of its face with a colour: from the left, from the right, or as a disc from the centre.
class CFloodPanel final : public QWidget, public CCustomControl
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CFloodPanel)

public:
    enum class Flood
    {
        None = 0,
        FromLeft = 1,
        FromRight = 2,
        FromTop = 3,
        FromBottom = 4,
        Disc = 5
    };

    explicit CFloodPanel(QWidget* parent = nullptr);
    ~CFloodPanel() override;

    // "FloodType" 0 none, 1 from the left, 2 from the right, 3 from the top, 4 from the bottom,
    // 5 a disc from the centre whose radius is the percent of the largest disc that fits;
    // "FloodPercent" 0 - 100 (clamped); "FloodColor" a colour or 0xBBGGRR integer;
    // "FloodShowPct" 0 hides the "NN%" text, otherwise it is drawn; "BevelWidth" 0 - 10 (a raised
    // edge), "BorderWidth" 0 - 10 (a flat band inside the bevel), "Outline" non-zero for a dark line
    // round the panel; "Caption" the text shown when no percent is; "Alignment" 0 left, 1 right,
    // 2 centred (the default).
    void SetProperty(const QString& name, const QVariant& value) override;

    void setText(const QString& text);
    [[nodiscard]] QString text() const { return m_caption; }

    [[nodiscard]] Flood FloodType() const { return m_floodType; }
    [[nodiscard]] int FloodPercent() const { return m_percent; }
    [[nodiscard]] QColor FloodColor() const { return m_floodColor; }
    [[nodiscard]] bool ShowsPercent() const { return m_showPercent; }
    // The face inside the outline, bevel and border, where the flood is drawn.
    [[nodiscard]] QRectF FaceRect() const;
    // The colour of the face where the flood does not cover it.
    [[nodiscard]] QColor FaceColor() const;
    // The flood as drawn: "FloodColor", shaded just enough to stand out from the face by 3:1
    // where it would not, so that no share filled is lost on the face.
    [[nodiscard]] QColor ShownFloodColor() const;

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] QPainterPath FloodPath(const QRectF& face) const;

    QString m_caption;
    Flood m_floodType = Flood::None;
    int m_percent = 0;
    QColor m_floodColor = QColor(0x4a, 0x8f, 0xe0);
    bool m_showPercent = true;
    int m_bevelWidth = 1;
    int m_borderWidth = 0;
    bool m_outline = false;
    Qt::Alignment m_alignment = Qt::AlignCenter;
};

} // namespace mw::gui
