#pragma once

#include <QString>

// What the download pipeline shows outside the task list. The pipeline writes
// every status and percentage into the TaskList model; everything else it
// shows goes through this interface, which the main window implements (and a
// test replaces by a recorder). All calls come on the window thread, from
// inside the pipeline's handlers; an implementation may let events run (a
// modal message box) but must not call back into the pipeline from within a
// call.
namespace quillon {

// Full width of the progress strip `imgPro` in design twips: the width of the
// panel `picPro`. Pixels at scale 1 are twips / 15.
inline constexpr int kProgressStripFullWidth = 4215;

// A task that ended without its file in place.
struct FailedTaskNotice {
  QString filePath;  // the task's "File Path": where the file was to go
  QString url;       // the task's video page address
  QString reason;    // one sentence for the user, e.g. "The server answered 500."
  QString keptFile;  // where the downloaded stream was kept; empty when none
};

class PipelineDisplay {
 public:
  virtual ~PipelineDisplay() = default;

  // `picPro`, the progress panel of the main window.
  virtual void setProgressPanelVisible(bool visible) = 0;
  // `imgPro`, the strip inside it: width in twips, 1..kProgressStripFullWidth.
  virtual void setProgressStripWidth(int twips) = 0;
  // `frmDrag`'s picture: busy (`Image2`) while a task runs, idle (`Image1`)
  // after it. Showing the busy face opens the drop zone when it is not there.
  virtual void setDropZoneBusy(bool busy) = 0;
  // `lblPro` on the drop zone: its caption and its visibility.
  virtual void setDropZoneLabel(const QString &text) = 0;
  virtual void setDropZoneLabelVisible(bool visible) = 0;
  // `imgButton`(3), the toolbar's "Setting" button (hidden while a task runs).
  virtual void setSettingButtonVisible(bool visible) = 0;
  // A task ended as failed and has left the list (tell the user: tray
  // message, log). Called once per failed task.
  virtual void notifyTaskFailed(const FailedTaskNotice &notice) = 0;
  // A task is done: play `AppDir`/sound/sound.wav (or the default sound).
  virtual void playCompletionSound() = 0;
  // Open a folder in the desktop's file manager ("After downloading").
  virtual void openFolder(const QString &folder) = 0;
  // Repaint the main window after a task has ended.
  virtual void repaintMainWindow() = 0;
};

}  // namespace quillon
