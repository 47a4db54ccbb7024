// Starts the built browser program as a user would: its companion downloader
// in tray mode, a second start, and its Exit button. Runs under Xvfb.
#include "browser/ui/browser_layout.h"
#include "desktop_probe.h"

#include <QProcess>
#include <QSet>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

using namespace desktop_probe;

namespace {

// Every wait for a start, a window or an exit gives up after 30 s.
constexpr int kStartWait = 30000;
const QString kDownloader = QStringLiteral(QUILLON_BUILD_APPDIR "/quillon");
// The pattern is anchored at both ends, so only a window titled exactly this counts.
const QString kBrowserTitle = QStringLiteral("^Quillon Browser$");

bool isAlive(qint64 pid) {
  return QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid));
}

}  // namespace

// QtTest runs the slots in the order they are declared, and each test relies on what the one
// before it left: the first start fills m_first and m_downloader, the second start runs against
// them, and the Exit button ends m_first.
class TestBrowserInstance final : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(m_folder.isValid());
    // A site that refuses connections: these tests need the window, not pages.
    QTcpServer probe;
    // The server takes a free port and closes it again at once, so the host names a port that
    // nothing listens on.
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    const QString host = QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort());
    probe.close();

    m_environment = QProcessEnvironment::systemEnvironment();
    m_environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    m_environment.insert(QStringLiteral("QUILLON_SETTINGS_DIR"), m_folder.filePath("settings"));
    m_environment.insert(QStringLiteral("QUILLON_TEMP_DIR"), m_folder.filePath("tmp"));
    m_environment.insert(QStringLiteral("QUILLON_SAVE_DIR"), m_folder.filePath("save"));
    m_environment.insert(QStringLiteral("QUILLON_VIDEO_SITE_HOST"), host);
    QDir().mkpath(m_folder.filePath("settings"));
    // The marker is the very environment entry given to the browser, so ProcessesOf finds only
    // downloaders started with this test's settings folder.
    m_marker = "QUILLON_SETTINGS_DIR=" + m_folder.filePath("settings").toLocal8Bit();
  }

  void cleanupTestCase() {
    if (m_first.state() != QProcess::NotRunning) {
      m_first.kill();
      m_first.waitForFinished();
    }
    // The downloader is not a QProcess child of the test, so it is found by its marker and killed.
    for (qint64 pid : ProcessesOf(QStringLiteral("quillon"), m_marker)) Kill(pid);
  }

  void firstStartShowsTheWindowAndStartsTheDownloaderInTrayMode() {
    startBrowser(m_first);
    QVERIFY(m_first.waitForStarted(kStartWait));
    QVERIFY2(
        WaitUntil([] { return WindowsNamed(kBrowserTitle).size() == 1; }, kStartWait, &m_first),
        "no browser window");
    // The skip comes after the window check, so the browser window is still tested; m_downloader
    // then stays 0 and the later checks on it are passed over.
    if (!QFileInfo(kDownloader).isExecutable())
      QSKIP("the downloader is not built beside the browser");
    QVERIFY2(WaitUntil([&] { return ProcessesOf(QStringLiteral("quillon"), m_marker).size() == 1; },
                       kStartWait, &m_first),
             "the downloader did not start");
    m_downloader = ProcessesOf(QStringLiteral("quillon"), m_marker).first();
    // The downloader must have been started with exactly one argument, "browser".
    QCOMPARE(ArgumentsOf(m_downloader), QStringList{QStringLiteral("browser")});
  }

  void secondStartEndsAtOnceAndStartsNoDownloader() {
    QProcess second;
    startBrowser(second);
    QVERIFY(second.waitForStarted(kStartWait));
    // Every downloader seen while the second browser runs, and for a while
    // after, must be the one the first browser started.
    QSet<qint64> downloaders;
    QElapsedTimer sinceEnd;
    QDeadlineTimer deadline(kStartWait);
    // Processes are polled every 50 ms while the second browser runs and for 2 s after it ends, 30
    // s at most; sinceEnd stays invalid until that end is first seen.
    while ((!sinceEnd.isValid() || sinceEnd.elapsed() < 2000) && !deadline.hasExpired()) {
      for (qint64 pid : ProcessesOf(QStringLiteral("quillon"), m_marker)) downloaders.insert(pid);
      if (!sinceEnd.isValid() && second.state() == QProcess::NotRunning) sinceEnd.start();
      second.waitForFinished(50);
    }
    QCOMPARE(second.state(), QProcess::NotRunning);
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    // With no downloader built the set must be empty; otherwise it may hold only the first
    // browser's downloader.
    QCOMPARE(downloaders, m_downloader ? QSet<qint64>{m_downloader} : QSet<qint64>{});
    QCOMPARE(WindowsNamed(kBrowserTitle).size(), 1);
    QCOMPARE(m_first.state(), QProcess::Running);
  }

  void exitButtonEndsTheBrowserAndLeavesTheDownloader() {
    const QList<qulonglong> windows = WindowsNamed(kBrowserTitle);
    QCOMPARE(windows.size(), 1);
    const QRect frame = WindowGeometry(windows.first());
    QVERIFY(!frame.isNull());
    // The Exit button's place in the window layout is added to the window's top-left corner on the
    // screen.
    ClickAt(frame.topLeft() + quillon::browser::layout::kExitButton.center());
    QVERIFY(m_first.waitForFinished(kStartWait));
    QCOMPARE(m_first.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_first.exitCode(), 0);
    // The downloader must still be running after the browser has ended.
    if (m_downloader) QVERIFY(isAlive(m_downloader));
  }

 private:
  void startBrowser(QProcess &process) {
    // Both browsers get the same environment and so share one settings folder.
    process.setProcessEnvironment(m_environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral(QUILLON_BUILD_APPDIR "/browser"), {});
  }

  QTemporaryDir m_folder;
  QProcessEnvironment m_environment;
  QByteArray m_marker;
  QProcess m_first;
  qint64 m_downloader = 0;
};

QTEST_GUILESS_MAIN(TestBrowserInstance)
#include "tst_browser_instance.moc"
