#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

// Runs the built downloader as a program of its own on the test's X server
// and looks at it from outside with xdotool, as a user's desktop would.
namespace quillon::testing {

// The installed program when the build was installed, else the build's AppDir.
inline QString DownloaderProgram() {
  const QString installed = QDir(QStringLiteral(QUILLON_BUILD_APPDIR))
                                .absoluteFilePath(QStringLiteral("../installed/quillon"));
  if (QFileInfo(installed).isExecutable()) return QDir::cleanPath(installed);
  return QStringLiteral(QUILLON_BUILD_APPDIR "/quillon");
}

// Output of a short helper command (xdotool, xclip); empty on failure.
inline QString Run(const QString &program, const QStringList &arguments,
                   const QByteArray &input = QByteArray()) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForStarted(10000)) return QString();
  if (!input.isNull()) {
    process.write(input);
    process.closeWriteChannel();
  }
  process.waitForFinished(20000);
  return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// Ids of the visible windows whose title is exactly `title`.
inline QStringList VisibleWindows(const QString &title) {
  const QString out = Run(QStringLiteral("xdotool"),
                          {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                           QStringLiteral("--name"), QLatin1Char('^') + title + QLatin1Char('$')});
  return out.isEmpty() ? QStringList() : out.split(QLatin1Char('\n'));
}

// Left click at a point of a window (window coordinates).
inline void ClickIn(const QString &window, int x, int y) {
  Run(QStringLiteral("xdotool"),
      {QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(x),
       QString::number(y), QStringLiteral("click"), QStringLiteral("1")});
}

// One downloader process with folders of its own.
class Downloader {
 public:
  Downloader() {
    for (const char *sub : {"settings", "tmp", "save"})
      QDir(m_root.path()).mkpath(QString::fromLatin1(sub));
    m_env = QProcessEnvironment::systemEnvironment();
    m_env.insert(QStringLiteral("QUILLON_SETTINGS_DIR"), path(QStringLiteral("settings")));
    m_env.insert(QStringLiteral("QUILLON_TEMP_DIR"), path(QStringLiteral("tmp")));
    m_env.insert(QStringLiteral("QUILLON_SAVE_DIR"), path(QStringLiteral("save")));
    m_env.remove(QStringLiteral("QT_QPA_PLATFORM"));
  }
  ~Downloader() { stop(); }

  QString path(const QString &sub) const { return m_root.path() + QLatin1Char('/') + sub; }
  QProcessEnvironment &environment() { return m_env; }

  void writeSetupIni(const QByteArray &content) {
    QFile file(path(QStringLiteral("settings/setup.ini")));
    file.open(QIODevice::WriteOnly);
    file.write(content);
  }

  // Starts a process of the program; the first one is kept as main().
  QProcess *start(const QStringList &arguments = {}) {
    auto *process = new QProcess;
    process->setProcessEnvironment(m_env);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(DownloaderProgram(), arguments);
    process->waitForStarted(10000);
    m_processes.append(process);
    return process;
  }
  QProcess *main() const { return m_processes.value(0); }

  // Starts the program and waits until a window of `title` shows. A start
  // that could not reach the X server (it ends at once) is tried once more.
  bool startAndWaitFor(const QString &title, const QStringList &arguments = {}) {
    for (int attempt = 0; attempt < 2; ++attempt) {
      QProcess *process = start(arguments);
      QElapsedTimer clock;
      clock.start();
      while (clock.elapsed() < 30000) {
        if (!VisibleWindows(title).isEmpty()) return true;
        if (process->state() == QProcess::NotRunning) break;
        QTest::qWait(100);
      }
      if (process->state() != QProcess::NotRunning) return false;
      m_processes.removeOne(process);
      delete process;
    }
    return false;
  }

  void stop() {
    for (QProcess *process : std::as_const(m_processes)) {
      if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(10000);
      }
      delete process;
    }
    m_processes.clear();
  }

 private:
  QTemporaryDir m_root;
  QProcessEnvironment m_env;
  QList<QProcess *> m_processes;
};

// Waits up to timeoutMs for a condition, letting events run.
template <typename Condition>
bool WaitFor(Condition condition, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > timeoutMs) return false;
    QTest::qWait(100);
  }
  return true;
}

}  // namespace quillon::testing
