#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QNetworkAccessManager;
class QNetworkReply;
class QPushButton;

namespace quillon {

// `frmSuggest` ("Suggest Us"): name, e-mail and a one-line comment sent as the
// query of one GET to the bug-report endpoint. `lblSending` shows the prompt
// for the first empty field, then "Sending..." and, whatever the answer,
// "Finished.". Send works once per opening; Back (or closing) abandons a
// report in flight.
class SuggestDialog final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(SuggestDialog)

 public:
  // bugReportHost: scheme and host of the endpoint; version: "2.4.1".
  SuggestDialog(const QString &bugReportHost, const QString &version, QWidget *parent = nullptr);
  ~SuggestDialog() override;

  QLineEdit *txtName() const { return m_txtName; }
  QLineEdit *txtEMail() const { return m_txtEMail; }
  QLineEdit *txtComment() const { return m_txtComment; }
  QPushButton *sendButton() const { return m_send; }
  QPushButton *backButton() const { return m_back; }
  QLabel *lblSending() const { return m_lblSending; }
  // The address of the report sent (empty before Send).
  QString sentAddress() const { return m_sentAddress; }

 signals:
  void reportFinished();

 private:
  void send();

  QString m_host;
  QString m_version;
  QLineEdit *m_txtName = nullptr;
  QLineEdit *m_txtEMail = nullptr;
  QLineEdit *m_txtComment = nullptr;
  QPushButton *m_send = nullptr;
  QPushButton *m_back = nullptr;
  QLabel *m_lblSending = nullptr;
  QNetworkAccessManager *m_network = nullptr;
  QNetworkReply *m_reply = nullptr;
  QString m_sentAddress;
};

}  // namespace quillon
