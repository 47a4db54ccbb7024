#pragma once

// Answers the modal dialogs a window opens while a test drives it: each
// dialog that becomes the active modal widget is handed to the next answer in
// line. A dialog nobody expected is recorded and closed, so a test fails
// instead of hanging.
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>

struct SeenMessage {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  bool operator==(const SeenMessage &) const = default;
};

// Lets a failed comparison of messages show them.
namespace QTest {
template <>
inline char *toString(const SeenMessage &m) {
  return qstrdup(
      qPrintable(QStringLiteral("[%1] %2 (icon %3)").arg(m.title, m.text).arg(int(m.icon))));
}
}  // namespace QTest

class ModalAnswerer {
 public:
  using Answer = std::function<void(QWidget *dialog)>;

  ModalAnswerer() {
    m_timer.setInterval(20);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
    m_timer.start();
  }

  void expect(Answer answer) { m_answers.push_back(std::move(answer)); }

  // The open dialog ("Open"): picks path. With deleteAfterwards the file is
  // removed once the dialog has taken it, before the window looks at it.
  void chooseToOpen(const QString &path, bool deleteAfterwards = false) {
    expect([this, path, deleteAfterwards](QWidget *w) {
      auto *dialog = qobject_cast<QFileDialog *>(w);
      if (!dialog || dialog->windowTitle() != QLatin1String("Open")) return unexpected(w);
      m_dialogTitles.append(dialog->windowTitle());
      typeName(dialog, path);
      if (deleteAfterwards) QFile::remove(path);
    });
  }
  void chooseToSave(const QString &path) {
    expect([this, path](QWidget *w) {
      auto *dialog = qobject_cast<QFileDialog *>(w);
      if (!dialog || dialog->windowTitle() != QLatin1String("Save as")) return unexpected(w);
      m_dialogTitles.append(dialog->windowTitle());
      typeName(dialog, path);
    });
  }
  void cancelFileDialog(const QString &title) {
    expect([this, title](QWidget *w) {
      auto *dialog = qobject_cast<QFileDialog *>(w);
      if (!dialog || dialog->windowTitle() != title) return unexpected(w);
      m_dialogTitles.append(dialog->windowTitle());
      dialog->reject();
    });
  }
  // A message box: recorded, then answered with its OK button.
  void acknowledgeMessage() {
    expect([this](QWidget *w) {
      auto *box = qobject_cast<QMessageBox *>(w);
      if (!box) return unexpected(w);
      m_messages.append({box->windowTitle(), box->text(), box->icon()});
      if (QAbstractButton *ok = box->button(QMessageBox::Ok))
        ok->click();
      else
        box->accept();
    });
  }

  bool allAnswered() const { return m_answers.empty(); }
  const QList<SeenMessage> &messages() const { return m_messages; }
  const QStringList &dialogTitles() const { return m_dialogTitles; }
  const QStringList &unexpectedDialogs() const { return m_unexpected; }

 private:
  // Types the whole path into the dialog's name box and presses its accept
  // button, as a user may do.
  static void typeName(QFileDialog *dialog, const QString &path) {
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (edit)
      edit->setText(path);
    else
      dialog->selectFile(path);
    QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
  }

  void poll() {
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || modal == m_current || !modal->isVisible()) return;
    m_current = modal;
    if (m_answers.empty()) return unexpected(modal);
    Answer answer = std::move(m_answers.front());
    m_answers.pop_front();
    answer(modal);
  }

  void unexpected(QWidget *dialog) {
    QString what = dialog->windowTitle();
    if (auto *box = qobject_cast<QMessageBox *>(dialog)) what += QStringLiteral(": ") + box->text();
    m_unexpected.append(what);
    if (auto *d = qobject_cast<QDialog *>(dialog))
      d->reject();
    else
      dialog->close();
  }

  QTimer m_timer;
  std::deque<Answer> m_answers;
  QPointer<QWidget> m_current;
  QList<SeenMessage> m_messages;
  QStringList m_dialogTitles;
  QStringList m_unexpected;
};
