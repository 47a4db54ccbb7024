/*
 * Each PipelineDisplay call is recorded into a public field, so a test can drive the pipeline and
 * then read what was shown. The fields hold the latest value of each setting, the full history of
 * strip widths and labels, and the collected notices and folders, with counts of sounds and
 * repaints.
 */
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "downloader/app/pipeline_display.h"

namespace quillon::test {

// A display that records what the pipeline shows, for assertions.
class RecordingDisplay final : public PipelineDisplay {
 public:
  void setProgressPanelVisible(bool visible) override { panelVisible = visible; }
  void setProgressStripWidth(int twips) override {
    stripWidth = twips;
    stripWidths.append(twips);
  }
  void setDropZoneBusy(bool busy) override {
    dropZoneBusy = busy;
    // dropZoneShown latches true on the first busy call and nothing resets it, so it tells whether
    // the drop zone was ever busy.
    if (busy) dropZoneShown = true;
  }
  void setDropZoneLabel(const QString &text) override {
    label = text;
    labels.append(text);
  }
  void setDropZoneLabelVisible(bool visible) override { labelVisible = visible; }
  void setSettingButtonVisible(bool visible) override { settingVisible = visible; }
  void notifyTaskFailed(const FailedTaskNotice &notice) override { failures.append(notice); }
  void playCompletionSound() override { ++sounds; }
  void openFolder(const QString &folder) override { folders.append(folder); }
  void repaintMainWindow() override { ++repaints; }

  bool panelVisible = false;
  // These start values are what a test reads if the pipeline never makes the matching call.
  int stripWidth = 1;
  QList<int> stripWidths;
  bool dropZoneBusy = false;
  bool dropZoneShown = false;
  QString label;
  QStringList labels;
  bool labelVisible = false;
  bool settingVisible = true;
  QList<FailedTaskNotice> failures;
  int sounds = 0;
  QStringList folders;
  int repaints = 0;
};

}  // namespace quillon::test
