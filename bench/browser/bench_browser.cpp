// Prints how long the browser takes from its start to the site's home page
// loaded, and how much memory its process tree (the program and the web
// engine's helper processes) uses with that page shown.
//
// Run under an X server (e.g. xvfb-run -a bench_browser). Two measurements:
//  - in process: the browser window built in this program, timed from the
//    start of main() to the engine's load-finished for the home page;
//  - the installed program: `browser` started as a process, timed until the
//    site serves the home page, then the proportional set size (PSS) of the
//    program and all its descendants once the page has settled.
#include "browser/core/engine_environment.h"
#include "browser/ui/browser_window.h"
#include "site_log.h"
#include "tests/support/demo_site.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineView>

#include <cstdio>

namespace {

// Kilobytes of proportional set size of one process (0 when it is gone).
qint64 pssKiB(qint64 pid) {
  QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
  if (!rollup.open(QIODevice::ReadOnly)) return 0;
  qint64 total = 0;
  for (const QByteArray &line : rollup.readAll().split('\n')) {
    if (line.startsWith("Pss:")) total += line.mid(4).trimmed().split(' ').first().toLongLong();
  }
  return total;
}

qint64 parentOf(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return -1;
  const QByteArray text = stat.readAll();
  // The name in parentheses may hold blanks; the fields after it do not.
  const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
  return fields.size() > 1 ? fields.at(1).toLongLong() : -1;
}

bool isDemoSite(qint64 pid) {
  const QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
  return QFileInfo(exe).fileName().startsWith(QLatin1String("python"));
}

// The process and all its descendants, without the demo site this program
// runs (a Python process) and its descendants.
QList<qint64> processTree(qint64 root) {
  QMultiHash<qint64, qint64> children;
  for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    bool ok = false;
    const qint64 pid = entry.toLongLong(&ok);
    if (ok && !isDemoSite(pid)) children.insert(parentOf(pid), pid);
  }
  QList<qint64> tree{root};
  for (qsizetype i = 0; i < tree.size(); ++i) tree += children.values(tree.at(i));
  return tree;
}

void printTree(const char *what, qint64 root) {
  const QList<qint64> tree = processTree(root);
  qint64 total = 0;
  for (qint64 pid : tree) total += pssKiB(pid);
  std::printf("%s: PSS %.1f MiB in %lld processes\n", what, total / 1024.0,
              static_cast<long long>(tree.size()));
}

void waitFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

template <typename Condition>
bool waitUntil(Condition condition, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > timeoutMs) return false;
    waitFor(20);
  }
  return true;
}

}  // namespace

int main(int argc, char **argv) {
  QElapsedTimer sinceStart;
  sinceStart.start();
  quillon::browser::PrepareWebEngineEnvironment();
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);

  quillon::test::DemoSite site;
  QTemporaryDir folder;
  const qint64 siteStartMs = sinceStart.elapsed();
  if (!site.start() || !folder.isValid()) {
    std::fprintf(stderr, "the demo site did not start\n");
    return 1;
  }
  qputenv("QUILLON_SETTINGS_DIR", folder.path().toUtf8());

  // In process. The demo site's start is not the browser's and is taken off.
  const qint64 siteMs = sinceStart.elapsed() - siteStartMs;
  {
    quillon::browser::BrowserWindow window(site.host());
    bool loaded = false;
    auto *view = window.findChild<QWebEngineView *>(QStringLiteral("wbSearch"));
    QObject::connect(view, &QWebEngineView::loadFinished, [&](bool ok) { loaded = ok; });
    window.show();
    window.openHomePage();
    if (!waitUntil([&] { return loaded; }, 60000)) {
      std::fprintf(stderr, "the home page did not load in process\n");
      return 1;
    }
    std::printf("in process: start to home page loaded: %lld ms\n",
                static_cast<long long>(sinceStart.elapsed() - siteMs));
    waitFor(2000);
    printTree("in process: this process and the engine", QCoreApplication::applicationPid());
  }

  // The program as installed, starting no downloader (an empty AppDir
  // override keeps it from finding one).
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QUILLON_VIDEO_SITE_HOST"), site.host());
  environment.insert(QStringLiteral("QUILLON_SETTINGS_DIR"), folder.filePath("program"));
  environment.insert(QStringLiteral("QUILLON_APP_DIR"), folder.filePath("no-companion"));
  QDir().mkpath(folder.filePath("program"));
  QProcess browser;
  browser.setProcessEnvironment(environment);
  browser.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  const int homeRequests = RequestCount(site, QStringLiteral("/"));
  QElapsedTimer clock;
  clock.start();
  browser.start(QStringLiteral(QUILLON_BUILD_APPDIR "/browser"), {});
  if (!waitUntil([&] { return RequestCount(site, QStringLiteral("/")) > homeRequests; }, 60000)) {
    std::fprintf(stderr, "the program did not ask for the home page\n");
    return 1;
  }
  std::printf("program: start to home page requested: %lld ms\n",
              static_cast<long long>(clock.elapsed()));
  waitFor(3000);
  printTree("program: browser and the engine", browser.processId());
  std::printf("engine switches: %s\n", qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").constData());
  browser.terminate();
  browser.waitForFinished(10000);
  return 0;
}
