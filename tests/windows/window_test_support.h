/*
 * Holds helpers for tests that build the downloader's main window inside the test process. A
 * polling answerer records and closes modal message boxes, and QueuedTask builds tasks whose texts
 * carry a number. Folders makes a temporary folder tree and turns it into a MainWindowSetup, and
 * it can write and read files under that tree. QTemporaryDir removes the tree when Folders is
 * destroyed, so a Folders must outlive any window built from its setup.
 */
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QVector>

#include "downloader/app/task_list.h"
#include "downloader/app/ui/main_window.h"
#include "downloader/intake/download_task.h"

// Helpers for tests that drive the downloader's real windows.
namespace quillon::testing {

// Answers every modal message box that opens while it lives: records its
// title, text and icon, and presses `answer`.
class MessageBoxAnswerer final : public QObject {
 public:
  struct Seen {
    QString title;
    QString text;
    QMessageBox::Icon icon;
    bool enabled;  // whether the user could have answered it
  };

  explicit MessageBoxAnswerer(QMessageBox::StandardButton answer = QMessageBox::Ok)
      : m_answer(answer) {
    // The timer polls every 20 ms on the event loop, so boxes are answered only while events are
    // processed, for example inside a box's own exec.
    m_timer.setInterval(20);
    connect(&m_timer, &QTimer::timeout, this, &MessageBoxAnswerer::look);
    m_timer.start();
  }

  void setAnswer(QMessageBox::StandardButton answer) { m_answer = answer; }
  const QVector<Seen> &seen() const { return m_seen; }
  int count() const { return int(m_seen.size()); }
  QString lastText() const { return m_seen.isEmpty() ? QString() : m_seen.last().text; }

 private:
  void look() {
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    // m_answered skips a box that is still open after its click, so it is not recorded twice; a
    // deleted box nulls the QPointer, so a new box is never mistaken for it.
    if (!box || box == m_answered) return;
    m_answered = box;
    m_seen.append({box->windowTitle(), box->text(), box->icon(), box->isEnabled()});
    // If the box lacks the requested button, its first button is clicked instead; a box with no
    // buttons is recorded but left open.
    QAbstractButton *button = box->button(m_answer);
    if (!button) button = box->buttons().value(0);
    if (button) button->click();
  }

  QMessageBox::StandardButton m_answer;
  QTimer m_timer;
  QPointer<QMessageBox> m_answered;
  QVector<Seen> m_seen;
};

// A queued task with recognisable texts ("row n").
inline DownloadTask QueuedTask(int n) {
  DownloadTask task;
  // For n = 3 this gives "/save/clip3.mp4", a url ending in "v=v3" and the temp name
  // "/tmp/t3.mp4".
  task.filePath = QStringLiteral("/save/clip%1.mp4").arg(n);
  task.status = QStringLiteral("Awaiting...");
  task.progress = QStringLiteral("0%");
  task.timeUsed = QStringLiteral("00:00:00");
  task.type = QStringLiteral("mp4");
  task.url = QStringLiteral("http://example.test/watch?v=v%1").arg(n);
  task.tempName = QStringLiteral("/tmp/t%1.mp4").arg(n);
  task.shell = QStringLiteral("shell %1").arg(n);
  return task;
}

// Private folders for one main window.
class Folders {
 public:
  Folders() {
    // mkpath also creates missing parents, so the order of the list does not matter.
    for (const char *sub : {"app", "app/data", "settings", "tmp", "save"})
      QDir(m_root.path()).mkpath(QString::fromLatin1(sub));
  }
  QString path(const QString &sub) const { return m_root.path() + QLatin1Char('/') + sub; }

  MainWindowSetup setup(const QString &videoSiteHost = QStringLiteral("http://127.0.0.1:9"),
                        const QString &domain = QStringLiteral("example.test")) const {
    MainWindowSetup s;
    s.appDir = path(QStringLiteral("app"));
    s.dataDir = path(QStringLiteral("app/data"));
    s.settingsDir = path(QStringLiteral("settings"));
    // tempDir and saveDir end with a slash; the other folders do not.
    s.tempDir = path(QStringLiteral("tmp")) + QLatin1Char('/');
    s.saveDir = path(QStringLiteral("save")) + QLatin1Char('/');
    s.videoSiteHost = videoSiteHost;
    s.videoSiteDomain = domain;
    s.bugReportHost = QStringLiteral("http://127.0.0.1:9");
    // Tests run beside others that use the real encoder: end nothing of theirs.
    s.encoderImage = QStringLiteral("quillon-test-no-such-program");
    s.helperImage = s.encoderImage;
    return s;
  }

  void writeSetupIni(const QByteArray &content) const {
    QFile file(path(QStringLiteral("settings/setup.ini")));
    // WriteOnly truncates the file, so each call replaces the whole setup.ini.
    file.open(QIODevice::WriteOnly);
    file.write(content);
  }
  QByteArray readFile(const QString &sub) const {
    QFile file(path(sub));
    // A missing or unreadable file gives an empty array, the same result as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

 private:
  QTemporaryDir m_root;
};

}  // namespace quillon::testing
