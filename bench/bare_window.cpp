// The yardstick for start-up: a bare Qt Widgets program mapping one empty window of the
// main window's size (its client area and menu bar), and nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(QSize(argc > 2 ? atoi(argv[1]) : 425, argc > 2 ? atoi(argv[2]) : 283));
    window.show();
    return app.exec();
}
