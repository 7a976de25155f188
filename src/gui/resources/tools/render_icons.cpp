// Build step: renders the SVG artwork into PNG files at one and two times the given size, so
// that start-up shows the toolbar without loading an SVG engine.
//   render_icons OUTDIR SIZE FILE.svg...   writes OUTDIR/NAME.png and OUTDIR/NAME@2x.png
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: render_icons OUTDIR SIZE FILE.svg...\n");
        return 2;
    }
    const QString outDir = args[1];
    const int size = args[2].toInt();
    for (qsizetype i = 3; i < args.size(); ++i) {
        QSvgRenderer svg(args[i]);
        if (!svg.isValid()) {
            std::fprintf(stderr, "render_icons: cannot read %s\n", qPrintable(args[i]));
            return 1;
        }
        const QString name = QFileInfo(args[i]).completeBaseName();
        for (int scale : {1, 2}) {
            QImage image(size * scale, size * scale, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            svg.render(&painter);
            painter.end();
            const QString file = outDir + QLatin1Char('/') + name +
                                 (scale == 2 ? QStringLiteral("@2x") : QString()) + QStringLiteral(".png");
            if (!image.save(file)) {
                std::fprintf(stderr, "render_icons: cannot write %s\n", qPrintable(file));
                return 1;
            }
        }
    }
    return 0;
}
