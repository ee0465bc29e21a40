/*
 * Opens the flag window and runs Qt's event loop until the application ends.
 */
#include "qt/form1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    const QApplication app(argc, argv);
    QApplication::setDesktopFileName(QStringLiteral(FLAGWRIGHT_APP_ID));
    flagwright::Form1 window;
    window.show();
    return QApplication::exec();
}
