#pragma once

#include <QString>

#include <optional>

// The bug report: three typed texts checked in order, then sent as the query
// of one GET to the maker's endpoint.
namespace quillon {

inline constexpr int kReportNameMaxLength = 50;
inline constexpr int kReportEmailMaxLength = 100;
inline constexpr int kReportCommentMaxLength = 256;

inline constexpr char kReportAskName[] = "Your Name?";
inline constexpr char kReportAskEmail[] = "Your Email?";
inline constexpr char kReportAskComment[] = "Comment?";
inline constexpr char kReportSending[] = "Sending...";
inline constexpr char kReportFinished[] = "Finished.";

struct ProgramVersion {
  int major = 0;
  int minor = 0;
  int revision = 0;
  // "2.4.1" -> {2, 4, 1}; missing or unreadable parts are 0.
  static ProgramVersion fromText(const QString &text);
};

enum class ReportField { Name, Email, Comment };

// The first field that is exactly empty (a blank is content), in the order
// name, e-mail, comment; nullopt when all three are filled.
std::optional<ReportField> MissingReportField(const QString &name, const QString &email,
                                              const QString &comment);
// The status text that asks for a field ("Your Name?", ...).
QString ReportFieldPrompt(ReportField field);

// The report address: host + "/suggest/post.php?name=" name "&age=" e-mail
// "&comment=(" major "." minor "." revision ")" comment. The three typed
// values are percent-encoded (UTF-8; letters, digits and "-._~" stay), so
// "&", "#", "=", "?" and blanks in them arrive as typed; keys and order are
// fixed.
QString BugReportAddress(const QString &host, const QString &name, const QString &email,
                         const QString &comment, const ProgramVersion &version);

}  // namespace quillon
