// The run of a conversion through the real encoder front (data/coder over the
// system's ffmpeg) on a short generated FLV file: each target, a failing run,
// a missing encoder, a name without a target, the squares, and a window that
// stays disabled, painting and idle while the encoder works.
#include "common/chrome/picture_button.h"
#include "common/chrome/window_chrome.h"
#include "converter/core/converter_profiles.h"
#include "converter/ui/converter_window.h"
#include "converter/ui/file_label.h"
#include "converter/ui/progress_squares.h"
#include "converter/ui/settings_panel.h"
#include "downloader/process/command_line.h"
#include "modal_answerer.h"
#include "tests/support/test_media.h"

#include <QComboBox>
#include <QMenu>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>

#include <memory>

using quillon::converter::ConverterWindow;
using quillon::converter::ProgressSquares;

namespace {

// After a successful run the window shows a box titled "OK" with this text and a warning icon.
const SeenMessage kComplete{"OK", "Converting Complete.", QMessageBox::Warning};

// Gives the body a shell line first and makes the file readable, writable and runnable by its
// owner only; the result is that of the permission change, or false if the file could not be
// opened.
bool writeScript(const QString &path, const QByteArray &body) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write("#!/bin/sh\n" + body);
  file.close();
  return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The streams of a file as type:codec, sorted, e.g. {"audio:mp3", "video:mpeg4"}.
QStringList probeStreams(const QString &path) {
  QStringList streams;
  for (const quillon::test::MediaStream &stream : quillon::test::ProbeMedia(path).streams)
    streams.append(stream.type + ':' + stream.codec);
  streams.sort();
  return streams;
}

// User plus system processor time of this test process alone, in seconds, with microseconds as
// fractions; encoder child processes are not counted.
double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Gives the index of the one square in the mark colour, -1 if none is marked, -2 if more than one
// is, and -3 as soon as a square has any colour other than mark or track.
int markedSquare(const ProgressSquares &squares) {
  int marked = -1;
  for (int i = 0; i < 10; ++i) {
    const QRgb colour = squares.colour(i).rgb();
    if (colour == ProgressSquares::kMarkColour) {
      if (marked >= 0) return -2;  // two marks
      marked = i;
    } else if (colour != ProgressSquares::kTrackColour) {
      return -3;
    }
  }
  return marked;
}

}  // namespace

class TestConverterRun final : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(m_dir.isValid());
    // QUILLON_BUILD_APPDIR is a build setting that names the built program folder.
    const QString realCoder = QStringLiteral(QUILLON_BUILD_APPDIR "/data/coder");
    QVERIFY2(QFileInfo(realCoder).isExecutable(), "the encoder front is not built");

    // The real encoder front, copied under a name of its own: the downloader
    // ends every process named "coder" when it starts, and a downloader test
    // running beside this one must not take our encoder for a stray one. The
    // program folders' data/coder only hands over to it.
    const QString front = m_dir.filePath("encoder-front");
    QVERIFY(QFile::copy(realCoder, front));
    QVERIFY(QDir().mkpath(m_dir.filePath("app/data")));
    QVERIFY(
        writeScript(m_dir.filePath("app/data/coder"), "exec \"" + front.toUtf8() + "\" \"$@\"\n"));
    // One whose encoder first notes its arguments and takes two seconds
    // longer, so that a run lasts long enough to watch.
    const QString slowFront = m_dir.filePath("slow-front");
    // The shell expands $$ to the script's process ID, so each encoder start writes its own file
    // in calls, one argument per line; tests count these files to count starts.
    QVERIFY(writeScript(slowFront, "printf '%s\\n' \"$@\" > \"" +
                                       m_dir.filePath("calls/$$").toUtf8() +
                                       "\"\nsleep 2\nexec \"" + front.toUtf8() + "\" \"$@\"\n"));
    QVERIFY(QDir().mkpath(m_dir.filePath("slow app/data")));
    QVERIFY(writeScript(m_dir.filePath("slow app/data/coder"),
                        "exec \"" + slowFront.toUtf8() + "\" \"$@\"\n"));
    QVERIFY(QDir().mkpath(m_dir.filePath("calls")));
    // A program folder with no data/coder in it, for the missing-encoder case.
    QVERIFY(QDir().mkpath(m_dir.filePath("empty app")));

    // The generated input sits in a folder with a blank in its name.
    m_flv = m_dir.filePath("in put/clip.flv");
    QVERIFY(QDir().mkpath(m_dir.filePath("in put")));
    QVERIFY(quillon::test::MakeTestFlv(m_flv));
  }

  // Each test gets a new, visible window and the normal program folder. The calls folder is
  // emptied so that only encoder starts from this test are found in it.
  void init() {
    useAppDir(QStringLiteral("app"));
    m_window = std::make_unique<ConverterWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QDir(m_dir.filePath("calls")).removeRecursively();
    QDir().mkpath(m_dir.filePath("calls"));
  }

  // Destroys the window so that the next test's init builds a fresh one.
  void cleanup() { m_window.reset(); }

  void convertsEachTarget_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("streams");
    QTest::newRow("AVI") << "out.avi" << QStringList{"audio:mp3", "video:mpeg4"};
    QTest::newRow("WMV") << "out.wmv" << QStringList{"audio:wmav2", "video:wmv2"};
    QTest::newRow("MOV") << "out.mov" << QStringList{"audio:aac", "video:h264"};
    QTest::newRow("MP4, mixed case") << "out.Mp4" << QStringList{"audio:aac", "video:mpeg4"};
    QTest::newRow("3GP") << "out put.3gp" << QStringList{"audio:amr_nb", "video:h263"};
  }
  void convertsEachTarget() {
    QFETCH(QString, name);
    QFETCH(QStringList, streams);
    ConverterWindow &w = *m_window;
    // One folder per data row, named by its tag, so that no row can find the output of another.
    const QString output =
        m_dir.filePath(QStringLiteral("out/") + QTest::currentDataTag() + "/" + name);
    QVERIFY(QDir().mkpath(QFileInfo(output).path()));
    load(output);
    const QStringList valuesBefore = texts();

    ModalAnswerer answers;
    answers.acknowledgeMessage();
    // Toolbar button 2 is Convert. The click returns only after the run ends, once the answerer
    // has dealt with the completion message.
    clickToolbar(2);
    QVERIFY(answers.allAnswered());
    QCOMPARE(answers.messages(), QList<SeenMessage>{kComplete});
    QCOMPARE(probeStreams(output), streams);
    QVERIFY(QFileInfo(m_flv).size() > 0);  // the input is left as it was

    // Back to the empty state; the output path and the lists are kept.
    QVERIFY(!w.isLoaded());
    QVERIFY(w.fileLabel()->isVisible());
    QVERIFY(!w.waitPicture()->isVisible());
    QVERIFY(!w.loadedPicture()->isVisible());
    QVERIFY(!w.squares()->isVisible());
    QVERIFY(w.isEnabled());
    QVERIFY(w.lstShell().isEmpty());
    QCOMPARE(w.outputPath(), output);
    // The box texts survive the run unchanged.
    QCOMPARE(texts(), valuesBefore);

    // The next Start converting asks for Add.
    answers.acknowledgeMessage();
    clickToolbar(2);
    QCOMPARE(answers.messages().last().text,
             QStringLiteral("Please click Add Button to add a FLV file"));
  }

  void runStartsOneEncoderWithTheTargetsLine() {
    // The slow front takes two seconds and notes its arguments, so a run can be watched while it
    // lasts.
    useAppDir(QStringLiteral("slow app"));
    const QString output = m_dir.filePath("one/film.mp4");
    QVERIFY(QDir().mkpath(QFileInfo(output).path()));
    load(output);
    // Built with the default coder, the data/coder of the slow app folder set just above, so it
    // should match the window's line exactly.
    const QString line = *quillon::converter::BuildConverterCommand(
        quillon::converter::ConverterTarget::Mp4, m_flv, output, "512", "320x240", "25.0");
    QStringList lines;
    // Read 900 ms in, while the slow front is still asleep; once the run ends the list is empty
    // again.
    QTimer::singleShot(900, [&] { lines = m_window->lstShell(); });
    ModalAnswerer answers;
    answers.acknowledgeMessage();
    clickToolbar(2);
    QCOMPARE(answers.messages(), QList<SeenMessage>{kComplete});
    QCOMPARE(lines, QStringList{line});
    const QStringList calls = QDir(m_dir.filePath("calls")).entryList(QDir::Files);
    // Exactly one file means the encoder was started just once.
    QCOMPARE(calls.size(), 1);
    QFile noted(m_dir.filePath("calls/" + calls.first()));
    QVERIFY(noted.open(QIODevice::ReadOnly));
    const QStringList arguments =
        QString::fromUtf8(noted.readAll()).split('\n', Qt::SkipEmptyParts);
    // The arguments the encoder got are those the line splits into, so the window runs the line
    // the same way ResolveCommandLine reads it.
    QCOMPARE(arguments, quillon::ResolveCommandLine(line)->arguments);
  }

  // Every run that makes no video says so, naming the file it could not make.
  void unsuccessfulRunWarnsAndNamesTheOutput_data() {
    QTest::addColumn<QString>("appDir");
    QTest::addColumn<QString>("input");  // empty: the generated FLV
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("saying");
    // The first row makes the real encoder fail on a text file, the second has no encoder in its
    // folder, and the third has no target, so nothing is started and the message lists the
    // accepted endings.
    QTest::newRow("encoder fails on a file that is no video") << "app"
                                                              << "in put/not a video.flv"
                                                              << "failed/out.avi"
                                                              << "failed";
    QTest::newRow("encoder missing") << "empty app"
                                     << ""
                                     << "missing/out.wmv"
                                     << "failed";
    QTest::newRow("name without a target, nothing started") << "slow app"
                                                            << ""
                                                            << "film.mpeg4"
                                                            << ".avi, .wmv, .mov, .mp4 or .3gp";
  }
  void unsuccessfulRunWarnsAndNamesTheOutput() {
    QFETCH(QString, appDir);
    QFETCH(QString, input);
    QFETCH(QString, output);
    QFETCH(QString, saying);
    useAppDir(appDir);
    // When the row gives an input, a text file with an .flv name is written there in place of the
    // generated video.
    if (!input.isEmpty()) {
      input = m_dir.filePath(input);
      QFile notVideo(input);
      QVERIFY(notVideo.open(QIODevice::WriteOnly));
      notVideo.write("this is no FLV file\n");
    }
    output = m_dir.filePath(output);
    QVERIFY(QDir().mkpath(QFileInfo(output).path()));
    load(output, input);

    ModalAnswerer answers;
    answers.acknowledgeMessage();
    clickToolbar(2);
    QCOMPARE(answers.messages().size(), 1);
    const SeenMessage seen = answers.messages().first();
    QCOMPARE(seen.title, QStringLiteral("Warning"));
    QCOMPARE(seen.icon, QMessageBox::Warning);
    QVERIFY2(seen.text.contains(saying), qPrintable(seen.text));
    QVERIFY2(seen.text.contains(output), qPrintable(seen.text));
    // QFileInfo reports 0 for a missing file too, so the check passes whether the output is absent
    // or empty.
    QCOMPARE(QFileInfo(output).size(), 0);
    // Only the slow front writes notes, so this shows above all that the row without a target
    // started no encoder.
    QVERIFY(QDir(m_dir.filePath("calls")).entryList(QDir::Files).isEmpty());
    QVERIFY(!m_window->isLoaded());
    QVERIFY(m_window->isEnabled());
    QVERIFY(!m_window->waitPicture()->isVisible());
    QVERIFY(!m_window->squares()->isVisible());
  }

  void squaresWalkInOrderAcrossTwoRuns() {
    useAppDir(QStringLiteral("slow app"));
    ConverterWindow &w = *m_window;
    const ProgressSquares &squares = *w.squares();
    QList<QList<int>> marks;
    QList<QList<QRgb>> firstSeen;  // the squares' colours when they appear
    // The window's own timer named Timer1 drives the squares; on each tick the marked square is
    // recorded for the current run.
    connect(w.findChild<QTimer *>(QStringLiteral("Timer1")), &QTimer::timeout, this,
            [&] { marks.last().append(markedSquare(squares)); });
    QTimer watch;
    watch.setInterval(5);
    // Every 5 ms, the colours are taken the first time the squares are visible during a run;
    // firstSeen stays one entry short of marks until that happens.
    connect(&watch, &QTimer::timeout, [&] {
      if (squares.isVisible() && firstSeen.size() < marks.size()) {
        QList<QRgb> colours;
        for (int i = 0; i < 10; ++i) colours.append(squares.colour(i).rgb());
        firstSeen.append(colours);
      }
    });
    watch.start();
    for (int run = 0; run < 2; ++run) {
      const QString output = m_dir.filePath(QStringLiteral("walk%1.avi").arg(run));
      load(output);
      marks.append(QList<int>());
      ModalAnswerer answers;
      answers.acknowledgeMessage();
      clickToolbar(2);
      QCOMPARE(answers.messages(), QList<SeenMessage>{kComplete});
      QVERIFY2(marks.last().size() >= 2, "a run of two seconds saw fewer than two ticks");
    }
    QCOMPARE(firstSeen.size(), 2);
    // The first run shows every square in the start colour before its first tick.
    QCOMPARE(firstSeen[0], QList<QRgb>(10, ProgressSquares::kStartColour));
    // The second run shows the last colours of the first until its first tick.
    QCOMPARE(firstSeen[1].indexOf(ProgressSquares::kMarkColour), marks[0].last());
    const QList<int> all = marks[0] + marks[1];
    // The mark walks 0 to 9 and wraps, and the second run carries on from where the first stopped:
    // 13 ticks in the first run would mean 0 to 9 then 0 to 2, and the second run would begin at
    // 3.
    for (int i = 0; i < all.size(); ++i) QCOMPARE(all[i], i % 10);
    // The next index to mark is the count of all ticks so far, modulo 10.
    QCOMPARE(squares.spinIndex(), all.size() % 10);
  }

  void windowIgnoresInputPaintsAndIdlesWhileConverting() {
    useAppDir(QStringLiteral("slow app"));
    ConverterWindow &w = *m_window;
    load(m_dir.filePath("busy.mov"));
    QSignalSpy exits(&w, &ConverterWindow::exitRequested);
    int squarePaints = 0;
    // Counts paint events on the watched child without stopping them, since the filter returns
    // false.
    struct PaintCounter : QObject {
      int *count;
      explicit PaintCounter(int *c) : count(c) {}
      bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint) ++*count;
        return false;
      }
    } counter(&squarePaints);
    w.findChild<QWidget *>(QStringLiteral("SP3"))->installEventFilter(&counter);

    bool poked = false;
    bool stillConverting = false;
    bool popupOpened = false;
    QPoint before;
    // Fires on the first tick only, during the run: clicks, a right click, a menu press, the close
    // glyph, a drag of the window by 40 pixels each way and a close request are all sent at once,
    // and afterwards the window must still be converting and showing.
    connect(w.findChild<QTimer *>(QStringLiteral("Timer1")), &QTimer::timeout, this, [&] {
      if (poked) return;
      poked = true;
      before = w.pos();
      QTest::mouseClick(w.chrome()->toolbarButton(1), Qt::LeftButton, {}, QPoint(30, 30));
      QTest::mouseClick(w.chrome()->toolbarButton(5), Qt::RightButton, {}, QPoint(30, 30));
      // Checked 100 ms later, so a menu opened by the right click or the press would already be
      // the active popup.
      QTimer::singleShot(100, [&] { popupOpened = QApplication::activePopupWidget() != nullptr; });
      QTest::mousePress(w.chrome()->menuTitle(0), Qt::LeftButton, {}, QPoint(5, 5));
      QTest::mouseClick(w.closeGlyph(), Qt::LeftButton, {}, QPoint(5, 5));
      QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(240, 345));
      QTest::mouseMove(&w, QPoint(280, 385));
      QTest::mouseRelease(&w, Qt::LeftButton, {}, QPoint(280, 385));
      w.close();
      stillConverting = w.isConverting() && w.isVisible() && w.waitPicture()->isVisible();
    });

    ModalAnswerer answers;
    answers.acknowledgeMessage();
    // Processor time and wall time are measured across the whole run started by the click.
    const double cpuBefore = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    clickToolbar(2);
    const double cpuUsed = cpuSeconds() - cpuBefore;
    const double wallUsed = wall.elapsed() / 1000.0;

    QVERIFY(poked);
    QVERIFY(stillConverting);
    QVERIFY(!popupOpened);
    QCOMPARE(exits.count(), 0);
    // An unchanged position shows that the drag did not move the window.
    QCOMPARE(w.pos(), before);
    QCOMPARE(answers.messages(), QList<SeenMessage>{kComplete});
    // Any dialog opened by the pokes would have been recorded as unexpected.
    QVERIFY(answers.unexpectedDialogs().isEmpty());
    QVERIFY2(squarePaints >= 2, "the squares were not repainted during the run");
    // Waiting is not polling: far less processor time than the run took.
    QVERIFY2(cpuUsed < wallUsed / 2,
             qPrintable(QStringLiteral("%1 s of processor in %2 s").arg(cpuUsed).arg(wallUsed)));
  }

 private:
  // Points QUILLON_APP_DIR at one of the prepared program folders under the test folder.
  void useAppDir(const QString &name) { qputenv("QUILLON_APP_DIR", m_dir.filePath(name).toUtf8()); }

  // Clicks at 30,30 inside the given toolbar button.
  void clickToolbar(int index) {
    QTest::mouseClick(m_window->chrome()->toolbarButton(index), Qt::LeftButton, {}, QPoint(30, 30));
  }

  QStringList texts() const {
    QStringList result;
    // The current texts of the four settings boxes, in box order.
    for (int p = 0; p < 4; ++p) result.append(m_window->settingsPanel()->box(p)->currentText());
    return result;
  }

  // Add through the real dialogs.
  void load(const QString &output, const QString &input = QString()) {
    // The open dialog comes first, then the save dialog, so the answers are queued in that order;
    // toolbar button 0 is Add.
    ModalAnswerer answers;
    answers.chooseToOpen(input.isEmpty() ? m_flv : input);
    answers.chooseToSave(output);
    clickToolbar(0);
    QVERIFY(answers.allAnswered());
    QVERIFY(m_window->isLoaded());
  }

  // Holds the encoder fronts, the program folders, the calls notes, the input and the outputs for
  // the life of the test object.
  QTemporaryDir m_dir;
  QString m_flv;
  std::unique_ptr<ConverterWindow> m_window;
};

QTEST_MAIN(TestConverterRun)
#include "tst_converter_run.moc"
