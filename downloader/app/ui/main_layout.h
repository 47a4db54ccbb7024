#pragma once

#include <QRect>
#include <QSize>

#include <array>

// Where everything sits on the downloader's skinned windows, in design pixels
// (the scale-1 geometry; Qt's device-pixel scaling keeps it on its picture at
// any density). The artwork draws from the same table, so a control and the
// part of the background picture it lies on can never drift apart.
namespace quillon::layout {

// frmMain
inline constexpr QSize kMainWindow{600, 420};
inline constexpr int kCornerRadius = 14;
inline constexpr QRect kTitleBar{0, 0, 600, 32};
inline constexpr std::array<QRect, 4> kMenuTitles{{
    {132, 5, 54, 22},
    {188, 5, 58, 22},
    {248, 5, 72, 22},
    {322, 5, 62, 22},
}};
inline constexpr QRect kMinimise{544, 7, 20, 18};
inline constexpr QRect kClose{568, 7, 20, 18};
inline constexpr int kToolbarTop = 40;
inline constexpr std::array<QRect, 6> kToolbarButtons{{
    {14, kToolbarTop, 76, 62},
    {94, kToolbarTop, 76, 62},
    {174, kToolbarTop, 76, 62},
    {254, kToolbarTop, 76, 62},
    {334, kToolbarTop, 76, 62},
    {414, kToolbarTop, 76, 62},
}};
inline constexpr QRect kListArea{14, 112, 572, 258};
inline constexpr QRect kUrlHelp{170, 170, 260, 132};
inline constexpr QRect kNotice{170, 224, 260, 24};
// The progress panel picPro is 4215 twips wide (281 pixels); its strip imgPro
// fills it at 100 %.
inline constexpr QRect kProgressPanel{14, 386, 281, 14};
inline constexpr QRect kSuggest{488, 383, 98, 20};

// frmDrag
inline constexpr QSize kDropZone{34, 34};
// Placed 500 twips from the top and 1200 twips left of the right edge.
inline constexpr int kDropZoneTop = 500 / 15;
inline constexpr int kDropZoneFromRight = 1200 / 15;

// frmAdd
inline constexpr QSize kAddWindow{520, 436};
// Where its Start and Back buttons sit (tests and the screenshot script press
// Start at its centre).
inline constexpr QRect kAddStart{146, 390, 104, 34};
inline constexpr QRect kAddBack{270, 390, 104, 34};
// frmSettings
inline constexpr QSize kSettingsWindow{340, 230};
// frmURL's help picture
inline constexpr QSize kUrlHelpPicture{460, 300};

}  // namespace quillon::layout
