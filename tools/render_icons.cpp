// Renders the caduceus art at the hicolor icon sizes: render_icons OUTPUT_DIR NAME SIZE...
// writes OUTPUT_DIR/SIZExSIZE/apps/NAME.png for each size.
#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include "app/caduceus.xpm"

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 4)
        qFatal("usage: render_icons OUTPUT_DIR NAME SIZE...");
    const QImage art(caduceus_xpm);
    const QDir output(QString::fromLocal8Bit(argv[1]));
    for (int i = 3; i < argc; ++i) {
        const int size = QByteArray(argv[i]).toInt();
        // Whole multiples keep the pixel art crisp; other sizes are smoothed.
        const Qt::TransformationMode mode =
            size % art.width() == 0 ? Qt::FastTransformation : Qt::SmoothTransformation;
        const QString folder = QString("%1x%1/apps").arg(size);
        output.mkpath(folder);
        const QString file = output.filePath(folder + "/" + argv[2] + ".png");
        if (!art.scaled(size, size, Qt::IgnoreAspectRatio, mode).save(file))
            qFatal("cannot write %s", qPrintable(file));
    }
    return 0;
}
