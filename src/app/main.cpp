#include "app/tamrel_app.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    return tamrel::runTamrel(app);
}
