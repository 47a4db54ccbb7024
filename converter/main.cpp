// The converter program: converts one local FLV file at a time with the
// encoder front in the program folder's data folder. It reads no arguments and
// keeps no settings; several may run at once.
#include "converter/ui/converter_window.h"

#include <QApplication>

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quillon Converter"));
  QApplication::setApplicationDisplayName(QStringLiteral("Quillon Converter"));

  quillon::converter::ConverterWindow window;
  QObject::connect(&window, &quillon::converter::ConverterWindow::exitRequested, &app,
                   &QCoreApplication::quit, Qt::QueuedConnection);
  window.centreOnScreen();
  window.show();
  return app.exec();
}
