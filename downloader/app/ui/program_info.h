#pragma once

// The downloader's name and version as the windows show them and as the bug
// report sends them.
namespace quillon {

inline constexpr char kProductName[] = "Quillon";
inline constexpr char kProgramVersion[] = "2.4.1";
inline constexpr char kProgramName[] = "quillon";
// The one start argument: the companion browser starts the downloader so, and
// it then runs hidden in the tray. Compared exactly.
inline constexpr char kBrowserArgument[] = "browser";

}  // namespace quillon
