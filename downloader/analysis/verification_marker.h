#pragma once

#include <QString>

namespace quillon {

inline constexpr char kVerificationMarker[] = "das_captcha";

// The site sent its human-verification page: the address of the completed
// document holds "das_captcha" (exact case) followed by at least one character.
bool HasVerificationMarker(const QString &address);

// The message the check shows (title "Verify", OK button, no icon).
inline constexpr char kVerifyTitle[] = "Verify";
QString VerifyMessageText();

// The page the check loads, and opens for the user: host + this path.
inline constexpr char kCheckPagePath[] = "/browse?s=mp&c=10&l=&b=1";

}  // namespace quillon
