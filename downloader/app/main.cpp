#include <QApplication>

#include "common/core/app_paths.h"
#include "common/core/single_instance.h"
#include "common/core/site_config.h"
#include "downloader/app/ui/main_window.h"
#include "downloader/app/ui/program_info.h"

int main(int argc, char **argv) {
  using namespace quillon;
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromLatin1(kProgramName));
  QApplication::setApplicationVersion(QString::fromLatin1(kProgramVersion));
  // The program lives in the tray: only Exit ends it.
  QApplication::setQuitOnLastWindowClosed(false);

  // A second start ends here, silently.
  SingleInstance instance(QString::fromLatin1(kProgramName));
  if (!instance.tryLock()) return 0;

  const SiteConfig site = SiteConfig::load();
  MainWindowSetup setup;
  setup.appDir = AppDir();
  setup.dataDir = DataDir();
  setup.settingsDir = SettingsDir();
  setup.tempDir = TempDownloadDir();
  setup.saveDir = DefaultSaveDir();
  setup.videoSiteHost = site.videoSiteHost;
  setup.videoSiteDomain = site.videoSiteDomain;
  setup.bugReportHost = site.bugReportHost;
  // The test suite names another image here, so that a downloader started by
  // one test does not end the encoders that tests beside it are running.
  if (const QString image = qEnvironmentVariable("QUILLON_ENCODER_IMAGE"); !image.isEmpty())
    setup.encoderImage = image;

  MainWindow window(setup);
  window.startUp(QApplication::arguments().mid(1));
  return QApplication::exec();
}
