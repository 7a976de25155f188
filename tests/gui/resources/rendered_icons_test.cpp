/*
 * Checks the icons the program builds against the PNG files in MW_PNG_DIR. The data function turns
 * the file names into rows of name and scale, and each row compares the icon's normal and disabled
 * pixmaps with the PNG, the disabled one through a grey copy worked out here. A separate test
 * reads the embedded pixel table directly and checks only formats.
 */
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QtTest>

#include "gui/resources/icon_pixels.h"
#include "gui/resources/resources.h"

namespace {

// The PNG renderings the build made of the toolbar and window icons.
QStringList IconNames()
{
    QStringList names;
    for (const QFileInfo& file : QDir(QStringLiteral(MW_PNG_DIR)).entryInfoList({QStringLiteral("*.png")}))
        if (!file.completeBaseName().endsWith(QStringLiteral("@2x")))
            names.append(file.completeBaseName());
    return names;
}

// Images of different formats do not compare equal, so both sides go through this first. It also
// drops the colour of fully transparent pixels, which cannot be seen.
QImage Premultiplied(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

class RenderedIconsTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void iconsShowTheirRenderings_data();
    void iconsShowTheirRenderings();
    void pixmapsTakeTheEmbeddedPixelsAsTheyAre();
};

void RenderedIconsTest::iconsShowTheirRenderings_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("scale");
    const QStringList names = IconNames();
    QVERIFY(names.contains(QStringLiteral("mealwright")) && names.contains(QStringLiteral("cut_meal")));
    for (const QString& name : names)
        for (const int scale : {1, 2})
            QTest::addRow("%s@%d", qPrintable(name), scale) << name << scale;
}

// Each icon shows its rendering at either size, and greyed and mostly see-through for a command
// that cannot run.
void RenderedIconsTest::iconsShowTheirRenderings()
{
    QFETCH(QString, name);
    QFETCH(int, scale);
    const QImage png(
        QStringLiteral(MW_PNG_DIR "/%1%2.png").arg(name, scale == 2 ? QStringLiteral("@2x") : QString()));
    QVERIFY(!png.isNull());
    const QIcon icon = mw::gui::RenderedIcon(name);
    // The icon is asked in logical pixels: a 48-pixel @2x file becomes size 24 at ratio 2, which
    // yields 48 pixels again.
    const QSize size = png.size() / scale;

    const QPixmap normal = icon.pixmap(size, scale, QIcon::Normal);
    QCOMPARE(normal.devicePixelRatio(), scale);
    QCOMPARE(Premultiplied(normal.toImage()), Premultiplied(png));

    QImage faded = png.convertToFormat(QImage::Format_ARGB32);
    bool anyVisible = false;
    for (int y = 0; y < faded.height(); ++y)
        for (int x = 0; x < faded.width(); ++x) {
            const QRgb pixel = faded.pixel(x, y);
            const int grey = qGray(pixel);
            anyVisible = anyVisible || qAlpha(pixel) > 0;
            // Integer arithmetic rounds down: opaque pure red becomes grey 87 with alpha 76.
            faded.setPixel(x, y, qRgba(grey, grey, grey, qAlpha(pixel) * 3 / 10));
        }
    // Fully transparent images would match each other and prove nothing.
    QVERIFY(anyVisible);
    const QPixmap disabled = icon.pixmap(size, scale, QIcon::Disabled);
    QCOMPARE(Premultiplied(disabled.toImage()), Premultiplied(faded));
}

// The pixels are embedded in the form a pixmap keeps them in, so that making the icons at start
// copies them rather than converting every pixel.
void RenderedIconsTest::pixmapsTakeTheEmbeddedPixelsAsTheyAre()
{
    QVERIFY(!mw::gui::IconPixelTable().empty());
    for (const mw::gui::IconPixels& pixels : mw::gui::IconPixelTable()) {
        for (const mw::gui::IconPixels::Image& image : {pixels.normal, pixels.disabled}) {
            const QImage wrapped(image.bits, pixels.width, pixels.height, image.bytesPerLine,
                                 static_cast<QImage::Format>(image.format));
            // fromImage converts an image whose format the pixmap cannot keep, so an unchanged
            // format on the way back shows that none was needed.
            QCOMPARE(QPixmap::fromImage(wrapped).toImage().format(), wrapped.format());
        }
    }
}

QTEST_MAIN(RenderedIconsTest)
#include "rendered_icons_test.moc"
