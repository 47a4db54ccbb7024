#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

#include "common/chrome/art.h"

// The downloader's pictures. Every picture is a vector drawing (QPainter
// code) designed at the size named beside it and scaled to whatever rectangle
// it is painted into, so it stays crisp at any screen scale. Window faces are
// drawn on a transparent ground: what they leave uncovered becomes the
// see-through colour RGB(255,0,255) of the window's skin.
namespace quillon::art {

using chrome::Art;
inline const QColor kSuggestLink{68, 115, 157};

enum class Look { Plain, Hover, Pressed };

// A drawing as a picture of the given logical size at a device-pixel ratio.
QPixmap ToPixmap(const Art &art, QSize size, qreal dpr);

// frmMain: the whole window face, with the six toolbar buttons and four menu
// titles drawn in their plain look (the buttons themselves show no picture
// then).
Art MainBackground();
// The hover (imgButtonData) or pressed (imgButtonPush) picture of toolbar
// button 0..5, the size of its rectangle in layout::kToolbarButtons.
Art ToolbarButton(int index, Look look);
// The bare toolbar where button 0..5 stands: covers a button taken away.
Art ToolbarGap(int index);
// The hover (imgMenuMove) or pressed (imgMenuPush) picture of menu title 0..3.
Art MenuTitle(int index, Look look);
Art MinimiseGlyph(Look look);
Art CloseGlyph(Look look);
// The "Can't Find URL?" help area of the list region; hover is imgURLdata.
Art UrlHelpArea(bool hover);
// The picture of frmURL: how to find a video's address.
Art UrlHelpPicture();

// frmDrag's faces: Image1 (idle) and Image2 (busy), 34 by 34.
Art DropZoneFace(bool busy);

// The tray icon (imgIcon) and the windows' icon, at several sizes.
QIcon AppIcon();

// A skinned dialog's face at any size: rounded panel, caption bar with the
// caption text.
Art DialogBackground(const QString &caption);
// A picture button of a dialog with its caption.
Art DialogButton(const QString &caption, Look look);
// The small "..." browse button beside a path box.
Art BrowseButton(Look look);

}  // namespace quillon::art
