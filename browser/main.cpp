#include "browser/core/engine_environment.h"
#include "browser/ui/browser_window.h"
#include "common/core/single_instance.h"
#include "common/core/site_config.h"

#include <QApplication>

int main(int argc, char **argv) {
  // The web engine reads its environment once, when the application starts.
  quillon::browser::PrepareWebEngineEnvironment();
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("browser"));

  // A second start ends at once, showing nothing and starting nothing.
  quillon::SingleInstance instance(QStringLiteral("browser"));
  if (!instance.tryLock()) return 0;

  quillon::browser::BrowserWindow window(quillon::VideoSiteHost());
  QObject::connect(&window, &quillon::browser::BrowserWindow::exitRequested, &app,
                   &QCoreApplication::quit);
  // The page is asked for before the window is first shown: the web view's
  // drawing surface then exists when the window is made, and the window is
  // not made a second time (a visible flicker) when the first page arrives.
  window.openHomePage();
  window.show();

  // The downloader, started so, runs from the tray to receive what this
  // window hands over; when it runs already, the new one ends by itself.
  quillon::StartCompanion(QStringLiteral("quillon"), {QStringLiteral("browser")});
  return app.exec();
}
