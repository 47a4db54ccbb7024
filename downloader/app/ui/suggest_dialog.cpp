/*
 * Collects a name, an e-mail address and a comment, and sends them as one GET to an address built
 * from the host and version given at construction. The label beside the buttons shows each state:
 * a prompt for a missing field, then sending, then finished once the reply ends. The pending reply
 * lives in m_reply from send until it finishes.
 */
#include "downloader/app/ui/suggest_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "downloader/app/bug_report.h"
#include "downloader/app/ui/artwork.h"

namespace quillon {

SuggestDialog::SuggestDialog(const QString &bugReportHost, const QString &version, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_host(bugReportHost),
      m_version(version) {
  setWindowTitle(QStringLiteral("Suggest Us"));
  setWindowIcon(art::AppIcon());
  setAttribute(Qt::WA_DeleteOnClose);

  m_txtName = new QLineEdit(this);
  m_txtName->setObjectName(QStringLiteral("txtName"));
  // Each field is capped at the report's maximum length, so longer text cannot be typed or pasted
  // in.
  m_txtName->setMaxLength(kReportNameMaxLength);
  m_txtEMail = new QLineEdit(this);
  m_txtEMail->setObjectName(QStringLiteral("txtEMail"));
  m_txtEMail->setMaxLength(kReportEmailMaxLength);
  m_txtComment = new QLineEdit(this);
  m_txtComment->setObjectName(QStringLiteral("txtComment"));
  m_txtComment->setMaxLength(kReportCommentMaxLength);
  m_lblSending = new QLabel(this);
  m_lblSending->setObjectName(QStringLiteral("lblSending"));
  QFont bold = m_lblSending->font();
  bold.setBold(true);
  m_lblSending->setFont(bold);
  m_lblSending->hide();
  m_send = new QPushButton(QStringLiteral("Send"), this);
  m_send->setObjectName(QStringLiteral("Command1"));
  m_back = new QPushButton(QStringLiteral("Back"), this);
  m_back->setObjectName(QStringLiteral("Command2"));
  m_send->setDefault(true);

  auto *form = new QFormLayout;
  form->addRow(QStringLiteral("Your Name:"), m_txtName);
  form->addRow(QStringLiteral("Your Email:"), m_txtEMail);
  form->addRow(QStringLiteral("Comment:"), m_txtComment);
  auto *buttons = new QHBoxLayout;
  buttons->addWidget(m_lblSending, 1);
  buttons->addWidget(m_send);
  buttons->addWidget(m_back);
  auto *column = new QVBoxLayout(this);
  column->addLayout(form);
  column->addLayout(buttons);
  setMinimumWidth(380);
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  connect(m_send, &QPushButton::clicked, this, &SuggestDialog::send);
  connect(m_back, &QPushButton::clicked, this, &QWidget::close);
}

SuggestDialog::~SuggestDialog() {
  // Closing deletes the dialog, so a reply still running is aborted here; a finished one has
  // already been cleared to null.
  if (m_reply) m_reply->abort();
}

void SuggestDialog::send() {
  const auto missing =
      MissingReportField(m_txtName->text(), m_txtEMail->text(), m_txtComment->text());
  // A missing field stops the send: its prompt is shown and the cursor moves to that field, and
  // Send stays enabled for another try.
  if (missing) {
    m_lblSending->setText(ReportFieldPrompt(*missing));
    m_lblSending->show();
    switch (*missing) {
      case ReportField::Name:
        m_txtName->setFocus();
        break;
      case ReportField::Email:
        m_txtEMail->setFocus();
        break;
      case ReportField::Comment:
        m_txtComment->setFocus();
        break;
    }
    return;
  }
  m_lblSending->setText(QString::fromLatin1(kReportSending));
  m_lblSending->show();
  // Send is disabled here and never enabled again, which allows one report per opening.
  m_send->setEnabled(false);
  m_sentAddress = BugReportAddress(m_host, m_txtName->text(), m_txtEMail->text(),
                                   m_txtComment->text(), ProgramVersion::fromText(m_version));
  // The network manager is created on the first send and owned by the dialog.
  if (!m_network) m_network = new QNetworkAccessManager(this);
  QNetworkRequest request{QUrl(m_sentAddress, QUrl::StrictMode)};
  // Redirects are followed, except from an https address to an http one.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);
  m_reply = m_network->get(request);
  // Any answer counts, an error page included: the dialog shows only that the
  // request is over.
  connect(m_reply, &QNetworkReply::finished, this, [this] {
    // Clearing m_reply keeps the destructor from aborting a reply that is already over;
    // deleteLater defers the delete until control returns to the event loop.
    m_reply->deleteLater();
    m_reply = nullptr;
    m_lblSending->setText(QString::fromLatin1(kReportFinished));
    emit reportFinished();
  });
}

}  // namespace quillon
