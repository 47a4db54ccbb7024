#pragma once

// The browser window's own texts, shared by the window and its tests.
namespace quillon::browser {

inline constexpr char kWindowTitle[] = "Quillon Browser";

inline constexpr char kSearchPlaceholder[] = "Youtube Video Search";
inline constexpr char kSearchCaption[] = "Search";
// Eight leading blanks leave room for the button's icon.
inline constexpr char kDownCaption[] = "        Download This Video Now!";
inline constexpr char kExitCaption[] = "        Exit";

inline constexpr char kUrlNotAvailable[] = "URL is not available";
inline constexpr char kUrlAvailable[] = "URL is available";

inline constexpr char kProgressInitial[] = "0%";
inline constexpr char kProgressPrefix[] = "Loading page...";
inline constexpr char kProgressFinished[] = "Page Loading Finished.";

inline constexpr char kMinimizeTip[] = "Minimize";
inline constexpr char kExitTip[] = "Exit";

}  // namespace quillon::browser
