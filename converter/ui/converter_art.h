#pragma once

#include "common/chrome/art.h"
#include "common/chrome/picture_button.h"

#include <QRect>
#include <QSize>

// The converter window's pictures and where they sit, in logical pixels (the
// designed positions in twips divided by 15). Everything is drawn at run time.
namespace quillon::converter {

inline constexpr QSize kWindowSize{480, 352};
inline constexpr int kToolbarButtons = 6;
inline constexpr int kMenuTitles = 4;
inline constexpr int kSquares = 10;
// 250 twips: a title's popup opens this far below the title's top edge.
inline constexpr int kMenuPopupOffset = 17;

QRect ToolbarButtonRect(int index);
QRect MenuTitleRect(int index);
QRect CloseGlyphRect();
QRect FileLabelRect();
QRect SettingsPanelRect();  // picSetting at 180, 2070 twips
QRect LoadedPictureRect();  // imgLoaded at 580, 2610 twips
QRect WaitPictureRect();    // imgWait at 670, 2700 twips
QRect SquareRect(int index);

// The window: title area, toolbar with the buttons in their plain look, the
// work area; its rounded corners are the colour key.
chrome::Art BackgroundArt();
// Hover and pressed looks of toolbar button index (plain is the background).
chrome::Art ToolbarButtonArt(int index, chrome::PictureButton::Look look);
chrome::Art MenuTitleArt(int index, chrome::PictureButton::Look look);
chrome::Art CloseGlyphArt(chrome::PictureButton::Look look);
chrome::Art LoadedArt();  // a file is loaded and waits for Start converting
chrome::Art WaitArt();    // a conversion runs
// The settings panel's ground.
chrome::Art SettingsPanelArt();

}  // namespace quillon::converter
