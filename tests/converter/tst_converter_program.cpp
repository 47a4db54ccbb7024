// The converter as a person uses it: the program started from its folder on
// an X server, the file chosen in its dialogs with the pointer and keyboard
// (xdotool), converted by the real encoder front, and closed by its cross.
#include "converter/ui/converter_art.h"
#include "tests/support/test_media.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <functional>

namespace {

QString run(const QString &program, const QStringList &arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0)
    return {};
  return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

bool waitFor(const std::function<bool()> &condition, int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    if (timer.elapsed() > milliseconds) return false;
    QThread::msleep(100);
  }
  return true;
}

// The one visible window with exactly this title, or nothing.
QString visibleWindow(const QString &title) {
  const QString found =
      run(QStringLiteral("xdotool"), {"search", "--onlyvisible", "--name", '^' + title + '$'});
  return found.contains('\n') ? QString() : found;
}

QPoint windowPosition(const QString &window) {
  const QString out = run(QStringLiteral("xdotool"), {"getwindowgeometry", "--shell", window});
  QPoint position;
  for (const QString &line : out.split('\n')) {
    if (line.startsWith("X="))
      position.setX(line.mid(2).toInt());
    else if (line.startsWith("Y="))
      position.setY(line.mid(2).toInt());
  }
  return position;
}

bool clickAt(const QPoint &point) {
  return QProcess::execute(QStringLiteral("xdotool"), {"mousemove", QString::number(point.x()),
                                                       QString::number(point.y()), "click", "1"}) ==
         0;
}

// Types text into the dialog with this title and presses Return.
bool answerDialog(const QString &title, const QString &text) {
  QString dialog;
  if (!waitFor([&] { return !(dialog = visibleWindow(title)).isEmpty(); }, 30000)) return false;
  QProcess::execute(QStringLiteral("xdotool"), {"windowfocus", "--sync", dialog});
  if (!text.isEmpty() &&
      QProcess::execute(QStringLiteral("xdotool"), {"type", "--delay", "10", text}) != 0)
    return false;
  return QProcess::execute(QStringLiteral("xdotool"), {"key", "Return"}) == 0 &&
         waitFor([&] { return visibleWindow(title).isEmpty(); }, 30000);
}

// The installed program when the build was installed (and not before the last
// build), else the build's own.
QString converterProgram() {
  const QFileInfo built(QStringLiteral(QUILLON_BUILD_APPDIR "/converter"));
  const QFileInfo installed(QDir(QStringLiteral(QUILLON_BUILD_APPDIR))
                                .absoluteFilePath(QStringLiteral("../installed/converter")));
  if (installed.isExecutable() && installed.lastModified() >= built.lastModified())
    return installed.absoluteFilePath();
  return built.absoluteFilePath();
}

}  // namespace

class TestConverterProgram final : public QObject {
  Q_OBJECT

 private slots:
  void convertsAFileChosenInItsDialogs() {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) QSKIP("needs an X server");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The real encoder front, under a name the downloader's sweep of stray
    // "coder" processes leaves alone (see tst_converter_run).
    const QString front = dir.filePath("encoder-front");
    QVERIFY(QFile::copy(QFileInfo(converterProgram()).dir().filePath("data/coder"), front));
    QVERIFY(QDir().mkpath(dir.filePath("app/data")));
    QFile coder(dir.filePath("app/data/coder"));
    QVERIFY(coder.open(QIODevice::WriteOnly));
    coder.write("#!/bin/sh\nexec \"" + front.toUtf8() + "\" \"$@\"\n");
    coder.close();
    QVERIFY(coder.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    const QString input = dir.filePath("my videos/clip one.flv");
    const QString output = dir.filePath("my videos/clip one.Mp4");
    QVERIFY(QDir().mkpath(dir.filePath("my videos")));
    QVERIFY(quillon::test::MakeTestFlv(input));

    QProcess converter;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUILLON_APP_DIR"), dir.filePath("app"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    converter.setProcessEnvironment(env);
    converter.start(converterProgram(), {});
    QVERIFY(converter.waitForStarted());

    QString window;
    QVERIFY(
        waitFor([&] { return !(window = visibleWindow("Quillon Converter")).isEmpty(); }, 30000));
    const QPoint origin = windowPosition(window);
    using namespace quillon::converter;
    QVERIFY(clickAt(origin + ToolbarButtonRect(0).center()));  // Add
    QVERIFY(answerDialog("Open", input));
    QVERIFY(answerDialog("Save as", output));
    QVERIFY(clickAt(origin + ToolbarButtonRect(2).center()));  // Convert
    QVERIFY(answerDialog("OK", QString()));                    // "Converting Complete."

    QStringList streams;
    for (const quillon::test::MediaStream &stream : quillon::test::ProbeMedia(output).streams)
      streams.append(stream.type);
    QVERIFY2(streams.contains("video") && streams.contains("audio"), qPrintable(streams.join(',')));
    QVERIFY(QFileInfo(input).size() > 0);

    QVERIFY(clickAt(origin + CloseGlyphRect().center()));
    QVERIFY(converter.waitForFinished(30000));
    QCOMPARE(converter.exitStatus(), QProcess::NormalExit);
    QCOMPARE(converter.exitCode(), 0);
  }
};

QTEST_GUILESS_MAIN(TestConverterProgram)
#include "tst_converter_program.moc"
