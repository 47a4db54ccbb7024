#pragma once

#include <QRect>
#include <QSize>

// Where the browser window's controls stand, in pixels from the window's
// top-left corner. The background picture is drawn to fit them; tests that
// drive the window from outside (xdotool) aim at these places.
namespace quillon::browser::layout {

inline constexpr QSize kWindow{960, 660};
inline constexpr int kCornerRadius = 14;
inline constexpr int kTitleBarHeight = 40;

inline constexpr QRect kMinGlyph{880, 9, 28, 22};
inline constexpr QRect kExitGlyph{916, 9, 28, 22};

inline constexpr QRect kAddressCaption{18, 48, 70, 26};
inline constexpr QRect kUrlBox{90, 48, 530, 26};
inline constexpr QRect kUrlVerdict{630, 48, 150, 26};
inline constexpr QRect kProgress{786, 48, 158, 26};

inline constexpr QRect kWebView{16, 84, 928, 512};

inline constexpr QRect kSearchBox{20, 610, 300, 32};
inline constexpr QRect kSearchButton{330, 608, 100, 36};
inline constexpr QRect kDownButton{556, 608, 260, 36};
inline constexpr QRect kExitButton{826, 608, 118, 36};

}  // namespace quillon::browser::layout
