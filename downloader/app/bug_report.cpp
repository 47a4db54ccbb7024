/*
 * Prepares the bug report: parses the version text, finds the first empty typed field and its
 * prompt, and assembles the GET address with the typed values percent-encoded and the version
 * written before the comment.
 */
#include "downloader/app/bug_report.h"

#include <QStringList>
#include <QUrl>

namespace quillon {
namespace {

// Percent-encodes a typed value so that "&", "#", "=", "?", blanks and every
// other special character reach the endpoint as typed.
QString encoded(const QString &value) {
  // The encoded result holds only ASCII, so reading it as Latin-1 keeps it unchanged.
  return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

}  // namespace

ProgramVersion ProgramVersion::fromText(const QString &text) {
  const QStringList parts = text.split(QLatin1Char('.'));
  ProgramVersion version;
  int *fields[] = {&version.major, &version.minor, &version.revision};
  for (int i = 0; i < 3 && i < parts.size(); ++i) *fields[i] = parts.at(i).toInt();
  return version;
}

std::optional<ReportField> MissingReportField(const QString &name, const QString &email,
                                              const QString &comment) {
  if (name.isEmpty()) return ReportField::Name;
  if (email.isEmpty()) return ReportField::Email;
  if (comment.isEmpty()) return ReportField::Comment;
  return std::nullopt;
}

QString ReportFieldPrompt(ReportField field) {
  switch (field) {
    case ReportField::Name:
      return QLatin1String(kReportAskName);
    case ReportField::Email:
      return QLatin1String(kReportAskEmail);
    case ReportField::Comment:
      return QLatin1String(kReportAskComment);
  }
  // Reached only for a value outside the three enumerators, which yields an empty prompt.
  return QString();
}

QString BugReportAddress(const QString &host, const QString &name, const QString &email,
                         const QString &comment, const ProgramVersion &version) {
  // The version numbers are written unencoded, directly before the encoded comment, so version
  // 2.4.1 with the comment "a b" ends the address in "&comment=(2.4.1)a%20b".
  return host + QLatin1String("/suggest/post.php?name=") + encoded(name) + QLatin1String("&age=") +
         encoded(email) + QLatin1String("&comment=(") + QString::number(version.major) +
         QLatin1Char('.') + QString::number(version.minor) + QLatin1Char('.') +
         QString::number(version.revision) + QLatin1Char(')') + encoded(comment);
}

}  // namespace quillon
