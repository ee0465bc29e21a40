/*
 * Shows one Form1 window and runs the Qt event loop.
 */
#include "ui/form1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    const QApplication app(argc, argv);
    flagwright::Form1 window;
    window.show();
    return QApplication::exec();
}
