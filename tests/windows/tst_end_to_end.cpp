#include <QDir>
#include <QJsonObject>
#include <QTest>

#include "downloader/app/ui/main_layout.h"
#include "program_driver.h"
#include "tests/support/demo_site.h"

using namespace quillon::testing;

// The whole road of one download, from outside: the installed program runs
// against the local video site, an address goes onto the X clipboard from
// another process, the Add dialog appears, Start is pressed, and the finished
// file lands at its destination while the task leaves the list.
class EndToEndTest : public QObject {
  Q_OBJECT

 private slots:
  void copiedAddressBecomesAFinishedFile();
};

void EndToEndTest::copiedAddressBecomesAFinishedFile() {
  quillon::test::DemoSite site;
  QVERIFY2(site.start(), qPrintable(site.errorString()));
  site.exportSiteEnvironment();
  Downloader downloader;
  downloader.writeSetupIni("1\r\n0\r\n");
  QVERIFY(downloader.startAndWaitFor("Quillon"));
  const QString mainWindow = VisibleWindows("Quillon").constFirst();

  // Another program owns the clipboard (xclip stays until it loses it).
  const QString address = site.watchUrl(QStringLiteral("demo0001"));
  QProcess xclip;
  xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard")});
  QVERIFY(xclip.waitForStarted(10000));
  xclip.write(address.toUtf8());
  xclip.closeWriteChannel();
  QVERIFY(WaitFor([] { return VisibleWindows("Add New Download").size() == 1; }, 20000));
  const QString dialog = VisibleWindows("Add New Download").constFirst();

  const QPoint start = quillon::layout::kAddStart.center();
  ClickIn(dialog, start.x(), start.y());  // cmdStart
  QVERIFY(WaitFor([] { return VisibleWindows("Add New Download").isEmpty(); }, 20000));
  // The dialog emptied the clipboard on closing.
  QVERIFY(Run(QStringLiteral("xclip"), {"-selection", "clipboard", "-o"}).isEmpty());

  // The page of exactly that address was loaded, and a stream of it fetched.
  QVERIFY(
      WaitFor([&] { return !site.requests(QStringLiteral("/videoplayback")).isEmpty(); }, 60000));
  QCOMPARE(site.requests(QStringLiteral("/watch")).first().toObject()["v"].toString(),
           QStringLiteral("demo0001"));
  const QString itag =
      site.requests(QStringLiteral("/videoplayback")).last().toObject()["itag"].toString();
  const QByteArray expected = site.media(itag);
  QVERIFY(!expected.isEmpty());

  const QDir save(downloader.path(QStringLiteral("save")));
  QByteArray finished;
  QVERIFY2(WaitFor(
               [&] {
                 const QStringList files = save.entryList({"*.mp4"}, QDir::Files);
                 if (files.size() != 1) return false;
                 QFile file(save.filePath(files.constFirst()));
                 finished = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
                 return finished == expected;
               },
               90000),
           qPrintable(save.entryList().join(", ")));
  // The temporary download is gone with the task.
  QVERIFY(WaitFor([&] { return QDir(downloader.path("tmp")).entryList(QDir::Files).isEmpty(); },
                  20000));

  // Exit ends the program at once, without a question, only when the list
  // is empty: so the finished task has left it.
  QTest::qWait(500);
  const QPoint exit = quillon::layout::kToolbarButtons[5].center();
  ClickIn(mainWindow, exit.x(), exit.y());  // the toolbar's Exit
  QVERIFY(downloader.main()->waitForFinished(20000));
  QCOMPARE(downloader.main()->exitCode(), 0);
  xclip.waitForFinished(5000);
}

QTEST_GUILESS_MAIN(EndToEndTest)
#include "tst_end_to_end.moc"
