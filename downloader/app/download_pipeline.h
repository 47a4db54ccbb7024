#pragma once

#include <QFile>
#include <QObject>
#include <QString>
#include <QTimer>

#include "downloader/transfer/download_progress.h"

namespace quillon {

class DOSOutputs;
class PageView;
class PipelineDisplay;
class StreamTransfer;
class TaskList;
struct DownloadTask;
struct FailedTaskNotice;

// The download pipeline of the main window, without a window: the scheduler
// (`StartNextTask`, `Timer1`, `Timer2`, `txtURL`), the page analysis on the
// events of `wb`, the chunked download from `Inet1` with its progress
// holder, `FinishDownload`, the encoder's progress and end on `ffmpegDOS`, and
// `CompleteTask`. It works on row 1 of the TaskList (the active task) and keeps
// no copy of a task; everything but the model is shown through the display.
//
// Failures end a task instead of stalling the queue: a transfer that fails
// (an HTTP error status, no length, a body cut short or silent for
// stallTimeoutMs) puts row 1 back to "Awaiting..." and is tried again after a
// growing pause, at most maxAttempts times in all; an encoder that cannot
// start, fails or writes nothing, and a placement that fails, end the task as
// failed. A failed task leaves the list (status "Failed." for a moment), the
// display is told once, the downloaded stream is kept next to the destination
// under its own extension, and the next task starts.
//
// Everything runs on the window thread. FinishDownload runs the encoder
// through ffmpegDOS, which lets events run until the encoder has ended, so the
// whole conversion and the start of the next task happen inside it; callers
// must expect the list to have changed when it returns.
// REQUIRES: every collaborator outlives the pipeline.
class DownloadPipeline final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(DownloadPipeline)

 public:
  struct Options {
    int maxAttempts = 3;         // transfers of one task before it ends as failed
    int retryPauseMs = 2000;     // pause before the second attempt, doubled for each further one
    int stallTimeoutMs = 60000;  // no body data for this long fails the transfer
  };

  // The status a failed task shows for the moment before it leaves the list.
  static constexpr char kStatusFailed[] = "Failed.";

  DownloadPipeline(TaskList &tasks, PageView &wb, StreamTransfer &Inet1, DOSOutputs &ffmpegDOS,
                   PipelineDisplay &display, QObject *parent = nullptr);
  ~DownloadPipeline() override;

  void setOptions(const Options &options);
  const Options &options() const { return m_options; }
  TaskList &tasks() const { return m_tasks; }

  // --- Scheduler --------------------------------------------------------
  // Starts row 1 if, and only if, its status is exactly "Awaiting...".
  void StartNextTask();
  // Asks for a scheduling pass: `Timer1` on (10 ms ticks until a row exists).
  void EnableTimer1();
  bool Timer1Enabled() const { return m_timer1.isActive(); }
  bool Timer2Enabled() const { return m_timer2.isActive(); }
  // `txtURL`: a change of its text runs StartNextTask (the Add dialog sets
  // it to the new task's address, then calls EnableTimer1).
  void setTxtURL(const QString &address);
  QString txtURL() const { return m_txtURL; }

  // --- Hand-off and completion ------------------------------------------
  // The download of the active task is over: convert it or put it in place.
  void FinishDownload();
  // The completion sequence: "Done.", temporary files deleted, row 1 removed,
  // displays reset, the next task started.
  void CompleteTask();
  // `Inet1.Cancel`. A body being downloaded is not handed on: the task ends
  // quietly (the user removed it) and the next one starts.
  void CancelTransfer();

  // The Remove command after the user confirmed it, for row `row` (from 1).
  // Row 1 is not taken out while it downloads or converts; the transfer is
  // cancelled, and a row 1 that is still analysing (or waiting for another
  // attempt) ends quietly: no notice, nothing converted, the next task
  // starts. Any other row leaves the list and a scheduling pass runs.
  void RemoveTask(int row);

  // --- Shared state ------------------------------------------------------
  bool OpenFolderAfterDownload() const { return m_openFolderAfterDownload; }
  void setOpenFolderAfterDownload(bool open) { m_openFolderAfterDownload = open; }
  int ActiveTask() const { return m_activeTask; }
  QString FormatSuffix() const { return m_formatSuffix; }
  bool StreamFound() const { return m_streamFound; }
  bool AnalysisPending() const { return m_analysisPending; }
  qint32 TaskSeconds() const { return m_taskSeconds; }
  qint32 EncodeDuration() const { return m_encodeDuration; }
  // `psb`, the progress holder, and the strip's width in twips.
  const DownloadProgress &psb() const { return m_psb; }
  int stripWidth() const { return m_stripWidth; }
  // Transfers made for the active task so far.
  int attempts() const { return m_attempts; }

 signals:
  // The active task has left the list: done (its file in place) or not
  // (failed, or removed by the user).
  void taskEnded(const QString &filePath, bool done);

 private:
  // Page analysis on the events of `wb`.
  void AnalyseVideoPage(int percent);
  void onProgressChange(qint32 progress, qint32 progressMax);
  void onDocumentComplete();
  // `Inet1`.
  void onInetStateChanged(int state);
  void onBodyData();
  void showDownloadPercent();
  void finishBody();
  void transferFailed(const QString &reason);
  // `ffmpegDOS`.
  void onReceiveOutputs(const QString &piece);
  void onCommandOver();
  // Clock tick.
  void onTimer2();

  void setStrip(int twips);
  void resetDisplays();
  void resetPanels();
  bool placeFile(const QString &source, const QString &destination, QString *error);
  QString keepStream(const QString &stream, const QString &destination);
  void failTask(const QString &reason, bool keepDownload);
  void endTaskQuietly();
  void deleteTemporaryFiles(const DownloadTask &task, const QString &keep);

  TaskList &m_tasks;
  PageView &m_wb;
  StreamTransfer &m_inet;
  DOSOutputs &m_ffmpegDOS;
  PipelineDisplay &m_display;
  Options m_options;

  QTimer m_timer1;
  QTimer m_timer2;
  QTimer m_retryPause;
  QString m_txtURL;

  int m_activeTask = 0;
  QString m_formatSuffix;
  bool m_openFolderAfterDownload = true;
  bool m_streamFound = false;
  bool m_analysisPending = false;
  qint32 m_taskSeconds = 0;
  qint32 m_encodeDuration = 0;

  DownloadProgress m_psb;
  int m_stripWidth = 1;
  QFile m_file;          // file number 1: the temporary file while the body arrives
  qint64 m_written = 0;  // bytes of the body written
  qint64 m_expectedLength = 0;
  QString m_lastPercentText;
  float m_percentRecheckAt = 0;
  QString m_runnerFailure;
  int m_attempts = 0;
  bool m_commandOver = false;
};

}  // namespace quillon
