#include "downloader/app/download_pipeline.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

#include "common/core/app_paths.h"
#include "common/core/site_config.h"
#include "downloader/analysis/analysis_texts.h"
#include "downloader/analysis/page_view.h"
#include "downloader/analysis/stream_map.h"
#include "downloader/analysis/task_clock.h"
#include "downloader/app/pipeline_display.h"
#include "downloader/app/task_list.h"
#include "downloader/conversion/conversion_progress.h"
#include "downloader/process/dos_outputs.h"
#include "downloader/transfer/stream_transfer.h"

namespace quillon {
namespace {

const QString kDropZoneHandOff = QStringLiteral("<->");
const QString kDropZoneIdle = QStringLiteral("0%");

// The file that holds the finished result of a task: the encoder writes base
// + the destination's extension, or base + ".mpg" for an AVI destination.
QString ResultFile(const QString &tempName, const QString &destination) {
  const QString base = tempName.chopped(qMin<qsizetype>(4, tempName.size()));
  const QString extension = destination.right(4);
  if (extension.compare(QLatin1String(".avi"), Qt::CaseInsensitive) == 0) {
    return base + QLatin1String(".mpg");
  }
  return base + extension;
}

bool RenameReplacing(const QString &from, const QString &to) {
  std::error_code error;
  std::filesystem::rename(std::filesystem::path(from.toStdString()),
                          std::filesystem::path(to.toStdString()), error);
  return !error;
}

}  // namespace

DownloadPipeline::DownloadPipeline(TaskList &tasks, PageView &wb, StreamTransfer &Inet1,
                                   DOSOutputs &ffmpegDOS, PipelineDisplay &display, QObject *parent)
    : QObject(parent),
      m_tasks(tasks),
      m_wb(wb),
      m_inet(Inet1),
      m_ffmpegDOS(ffmpegDOS),
      m_display(display),
      m_formatSuffix(QLatin1String(kFormatSuffixStart)) {
  m_timer1.setInterval(10);
  connect(&m_timer1, &QTimer::timeout, this, &DownloadPipeline::StartNextTask);
  m_timer2.setInterval(1000);
  connect(&m_timer2, &QTimer::timeout, this, &DownloadPipeline::onTimer2);
  m_retryPause.setSingleShot(true);
  connect(&m_retryPause, &QTimer::timeout, this, &DownloadPipeline::EnableTimer1);

  connect(&m_wb, &PageView::ProgressChange, this, &DownloadPipeline::onProgressChange);
  connect(&m_wb, &PageView::DocumentComplete, this, &DownloadPipeline::onDocumentComplete);
  connect(&m_wb, &PageView::NavigateComplete2, this, [this] { m_wb.setSilent(true); });
  connect(&m_inet, &StreamTransfer::StateChanged, this, &DownloadPipeline::onInetStateChanged);
  connect(&m_inet, &StreamTransfer::bodyDataAvailable, this, &DownloadPipeline::onBodyData);
  connect(&m_ffmpegDOS, &DOSOutputs::receiveOutputs, this, &DownloadPipeline::onReceiveOutputs);
  connect(&m_ffmpegDOS, &DOSOutputs::commandOver, this, &DownloadPipeline::onCommandOver);
  connect(&m_ffmpegDOS, &DOSOutputs::failureMessage, this,
          [this](const QString &text) { m_runnerFailure = text; });

  setOptions(m_options);
  // `Timer1` is on when the program starts.
  m_timer1.start();
}

DownloadPipeline::~DownloadPipeline() = default;

void DownloadPipeline::setOptions(const Options &options) {
  m_options = options;
  m_inet.setStallTimeout(options.stallTimeoutMs);
}

// --- Scheduler -------------------------------------------------------------

void DownloadPipeline::EnableTimer1() {
  m_timer1.start();
}

void DownloadPipeline::setTxtURL(const QString &address) {
  if (address == m_txtURL) return;
  m_txtURL = address;
  StartNextTask();
}

void DownloadPipeline::StartNextTask() {
  if (m_tasks.count() == 0) return;
  m_timer1.stop();
  const std::optional<QString> status = m_tasks.status(1);
  if (!status || *status != kStatusAwaiting) return;
  m_activeTask = 1;
  // A changed address starts the row from inside this call; the rest below
  // then runs once more and the second navigation supersedes the first.
  setTxtURL(m_tasks.text(1, TaskList::kUrl).value_or(QString()));
  m_timer2.start();
  m_display.setDropZoneBusy(true);
  m_display.setSettingButtonVisible(false);
  m_display.setProgressPanelVisible(true);
  if (const std::optional<QString> text = StageStatusText(m_formatSuffix)) {
    m_tasks.setStatus(m_activeTask, *text);
  }
  m_analysisPending = true;
  m_streamFound = false;
  m_wb.Navigate(m_txtURL);
}

void DownloadPipeline::onTimer2() {
  ++m_taskSeconds;
  m_tasks.setText(m_activeTask, TaskList::kTimeUsed, TaskClockText(m_taskSeconds));
}

// --- Page analysis -----------------------------------------------------------

void DownloadPipeline::onProgressChange(qint32 progress, qint32 progressMax) {
  AnalyseVideoPage(AnalysisPercent(progress, progressMax));
}

void DownloadPipeline::onDocumentComplete() {
  AnalyseVideoPage(0);
}

void DownloadPipeline::AnalyseVideoPage(int percent) {
  if (const std::optional<QString> status = m_tasks.status(m_activeTask)) {
    if (const std::optional<QString> text = AnalysingStatusText(*status, percent)) {
      m_tasks.setStatus(m_activeTask, *text);
    }
  }
  if (m_streamFound) return;
  m_wb.setSilent(true);
  if (!m_analysisPending) return;
  const StreamChoice choice = AnalysePageText(m_wb.pageText());
  if (!choice.found) return;
  m_display.setProgressPanelVisible(true);
  m_psb.value = 0;
  m_display.setDropZoneLabelVisible(true);
  m_tasks.setStatus(1, kStatusDownloading);
  m_streamFound = true;
  // The page raises no further events once the view has left it.
  m_wb.Stop();
  m_wb.Navigate(QStringLiteral("about:blank"));
  m_inet.setURL(choice.streamAddress);
  m_inet.Execute();
}

// --- Chunked download --------------------------------------------------------

void DownloadPipeline::onInetStateChanged(int state) {
  if (!m_tasks.lstTempName(0)) {
    m_inet.Cancel();
    return;
  }
  if (state == StreamTransfer::icError) {
    transferFailed(m_inet.errorString());
    return;
  }
  if (state != StreamTransfer::icResponseCompleted) return;

  const QString lengthHeader = m_inet.GetHeader(QStringLiteral("Content-length"));
  const double length = AnnouncedLength(lengthHeader);
  if (!IsUsableLength(length)) {
    m_inet.Cancel();
    transferFailed(lengthHeader.isEmpty()
                       ? QStringLiteral("The server announced no length.")
                       : QStringLiteral("The server announced an empty stream."));
    return;
  }
  m_wb.Stop();
  m_wb.Navigate(SisterProductPage());
  m_streamFound = true;
  m_expectedLength = qint64(length);
  m_psb.max = float(length);
  m_psb.value = 0;
  m_lastPercentText.clear();
  m_percentRecheckAt = 0;
  m_tasks.setStatus(m_activeTask, kStatusDownloading);
  m_display.setDropZoneLabelVisible(true);
  m_display.setProgressPanelVisible(true);
  m_file.setFileName(m_tasks.lstTempName(m_activeTask - 1).value_or(QString()));
  // The private temporary folder may have been removed since start-up.
  if (!m_file.fileName().isEmpty()) MakeFolder(QFileInfo(m_file.fileName()).absolutePath(), true);
  if (m_file.fileName().isEmpty() || !m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    m_inet.Cancel();
    failTask(QStringLiteral("The download could not be written to %1.")
                 .arg(NativePath(m_file.fileName())),
             false);
    return;
  }
  m_written = 0;
  onBodyData();
}

void DownloadPipeline::onBodyData() {
  if (!m_file.isOpen()) return;
  // Every piece is written as it comes and moves the displays on; between two
  // deliveries of the network the event loop runs, so the windows stay live.
  for (;;) {
    const QByteArray chunk = m_inet.GetChunk(kChunkSize);
    if (chunk.isEmpty()) break;
    if (m_file.write(chunk) != chunk.size()) {
      const QString name = m_file.fileName();
      m_file.close();
      m_inet.Cancel();
      failTask(QStringLiteral("The download could not be written to %1.").arg(NativePath(name)),
               false);
      return;
    }
    m_written += chunk.size();
    m_psb.advance();
    showDownloadPercent();
    setStrip(int(m_psb.fraction() * kProgressStripFullWidth));
  }
  const StreamTransfer::Body body = m_inet.bodyState();
  if (body == StreamTransfer::Body::Complete || body == StreamTransfer::Body::Failed) finishBody();
}

// The text is the first four characters of the percentage rounded to seven
// significant digits, so it rises with the percentage and can only change
// once the percentage comes within a rounding step of the next value the
// text can show. Formatting is skipped until then: on a large stream most
// chunks leave the text as it is.
void DownloadPipeline::showDownloadPercent() {
  const float percent = m_psb.max > 0 ? m_psb.value * 100.0f / m_psb.max : 0.0f;
  if (!m_lastPercentText.isEmpty() && percent < m_percentRecheckAt) return;
  const QString text = m_psb.percentText();
  if (text != m_lastPercentText) {
    m_lastPercentText = text;
    m_tasks.setText(m_activeTask, TaskList::kProgress, text);
    m_display.setDropZoneLabel(text);
  }
  const QStringView number = QStringView(text).chopped(1);  // without "%"
  const qsizetype point = number.indexOf(QLatin1Char('.'));
  if (point < 0) {
    m_percentRecheckAt = 0;  // "10" may become "10.0" at the next chunk
    return;
  }
  float step = 1.0f;
  for (qsizetype i = point + 1; i < number.size(); ++i) step /= 10.0f;
  // Rounding to seven digits moves a change at most 5e-6 ahead of the
  // boundary for percentages below 100; 1e-3 leaves room to spare.
  m_percentRecheckAt = number.toFloat() + step - 1e-3f;
}

void DownloadPipeline::finishBody() {
  const bool flushed = m_file.flush();
  m_file.close();
  const bool whole = m_inet.bodyState() == StreamTransfer::Body::Complete &&
                     m_written == m_expectedLength && flushed;
  QString reason;
  if (!whole) {
    reason = m_inet.bodyState() == StreamTransfer::Body::Failed && !m_inet.errorString().isEmpty()
                 ? m_inet.errorString()
                 : QStringLiteral("The server sent %1 of %2 bytes.")
                       .arg(m_written)
                       .arg(m_expectedLength);
  }
  m_inet.Cancel();
  if (!whole) {
    transferFailed(reason);
    return;
  }
  FinishDownload();
}

void DownloadPipeline::transferFailed(const QString &reason) {
  if (m_file.isOpen()) m_file.close();
  // A broken body is no download: it is fetched afresh on the next attempt.
  if (const std::optional<QString> temp = m_tasks.lstTempName(0)) QFile::remove(*temp);
  ++m_attempts;
  if (m_attempts >= m_options.maxAttempts) {
    failTask(reason, false);
    return;
  }
  m_tasks.setStatus(1, kStatusAwaiting);
  m_retryPause.start(m_options.retryPauseMs << qMin(m_attempts - 1, 16));
}

void DownloadPipeline::CancelTransfer() {
  const bool downloading =
      m_file.isOpen() || m_tasks.status(1).value_or(QString()) == kStatusDownloading;
  m_inet.Cancel();
  // A body cut off by the user is not handed on as if it were the stream.
  if (downloading) endTaskQuietly();
}

// --- Hand-off ------------------------------------------------------------------

void DownloadPipeline::FinishDownload() {
  m_analysisPending = false;
  m_display.setDropZoneLabel(kDropZoneHandOff);
  const std::optional<DownloadTask> task = m_tasks.task(m_activeTask);
  if (!task) return;
  if (task->shell != QLatin1String(kNoConversion)) {
    m_ffmpegDOS.setCommandLine(task->shell);
    m_tasks.setStatus(m_activeTask, kStatusConverting);
    m_commandOver = false;
    m_runnerFailure.clear();
    m_ffmpegDOS.ExecuteCommand(task->shell);
    if (!m_commandOver) {
      // Nothing was started: the task would otherwise hold row 1 for ever.
      failTask(m_runnerFailure.isEmpty()
                   ? QStringLiteral("The encoder could not be started.")
                   : QStringLiteral("The encoder could not be started: %1.").arg(m_runnerFailure),
               true);
    }
    return;
  }
  QString error;
  if (!placeFile(ResultFile(task->tempName, task->filePath), task->filePath, &error)) {
    failTask(error, true);
    return;
  }
  CompleteTask();
}

void DownloadPipeline::onReceiveOutputs(const QString &piece) {
  const ConversionProgress progress = HandleEncoderOutput(piece, m_encodeDuration);
  m_encodeDuration = progress.encodeDuration;
  m_psb.max = 100;
  if (!progress.percent) return;
  m_psb.value = float(*progress.percent);
  setStrip(int(m_psb.fraction() * kProgressStripFullWidth));
  const QString text = progress.percentText();
  m_tasks.setText(1, TaskList::kProgress, text);
  m_display.setDropZoneLabel(text);
}

void DownloadPipeline::onCommandOver() {
  m_commandOver = true;
  const std::optional<DownloadTask> task = m_tasks.task(m_activeTask);
  if (!task) return;
  m_tasks.setStatus(m_activeTask, kStatusMoving);
  const QString output = ResultFile(task->tempName, task->filePath);
  const std::optional<int> exitStatus = m_ffmpegDOS.exitStatus();
  QString error;
  if (exitStatus && *exitStatus != 0) {
    error = QStringLiteral("The encoder failed (exit status %1).").arg(*exitStatus);
  } else if (QFileInfo(output).size() <= 0) {
    error = QStringLiteral("The encoder wrote no output.");
  } else {
    placeFile(output, task->filePath, &error);
  }
  m_encodeDuration = 0;
  if (!error.isEmpty()) {
    failTask(error, true);
    return;
  }
  CompleteTask();
}

bool DownloadPipeline::placeFile(const QString &source, const QString &destination,
                                 QString *error) {
  const QFileInfo sourceInfo(source);
  if (!sourceInfo.isFile() || sourceInfo.size() <= 0) {
    *error = QStringLiteral("There is no file to put at %1.").arg(NativePath(destination));
    return false;
  }
  const qint64 size = sourceInfo.size();
  const QFileInfo destinationInfo(destination);
  if (!destinationInfo.absoluteDir().exists()) {
    *error = QStringLiteral("The folder %1 does not exist.")
                 .arg(NativePath(destinationInfo.absolutePath()));
    return false;
  }
  // The file goes in under a side name and then replaces the destination in
  // one step, so an existing file is only ever replaced by a whole one.
  const QString part = destination + QStringLiteral(".quillon-part");
  QFile::remove(part);
  bool moved = RenameReplacing(source, part);
  if (!moved && !QFile::copy(source, part)) {
    QFile::remove(part);
    *error = QStringLiteral("The file could not be written to %1.").arg(NativePath(destination));
    return false;
  }
  if (QFileInfo(part).size() != size || !RenameReplacing(part, destination)) {
    if (moved) {
      RenameReplacing(part, source);
    } else {
      QFile::remove(part);
    }
    *error = QStringLiteral("The file could not be written to %1.").arg(NativePath(destination));
    return false;
  }
  if (QFileInfo(destination).size() != size) {
    *error = QStringLiteral("The file at %1 is incomplete.").arg(NativePath(destination));
    return false;
  }
  return true;
}

QString DownloadPipeline::keepStream(const QString &stream, const QString &destination) {
  const QFileInfo streamInfo(stream);
  if (!streamInfo.isFile() || streamInfo.size() <= 0) return QString();
  const QFileInfo destinationInfo(destination);
  // Next to the destination; when its folder is missing, in the temporary
  // folder under the destination's name, out of the way of later downloads.
  const QDir folder = destinationInfo.absoluteDir().exists() ? destinationInfo.absoluteDir()
                                                             : streamInfo.absoluteDir();
  const QString base = destinationInfo.completeBaseName();
  const QString extension =
      streamInfo.suffix().isEmpty() ? QString() : QLatin1Char('.') + streamInfo.suffix();
  // Never over another file: "clip.mp4", then "clip (2).mp4", ...
  QString target = folder.filePath(base + extension);
  for (int n = 2; QFileInfo::exists(target) && n < 1000; ++n) {
    target = folder.filePath(QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(extension));
  }
  if (QFileInfo::exists(target)) return stream;
  if (RenameReplacing(stream, target) || QFile::copy(stream, target)) {
    if (QFileInfo(target).size() == streamInfo.size()) {
      QFile::remove(stream);
      return target;
    }
    QFile::remove(target);
  }
  return stream;
}

// --- Completion ----------------------------------------------------------------

void DownloadPipeline::deleteTemporaryFiles(const DownloadTask &task, const QString &keep) {
  const QString base = task.tempName.chopped(qMin<qsizetype>(4, task.tempName.size()));
  for (const QString &file :
       {task.tempName, base + task.filePath.right(4), base + QStringLiteral(".mpg")}) {
    if (!file.isEmpty() && file != keep) QFile::remove(file);
  }
}

void DownloadPipeline::setStrip(int twips) {
  if (twips == m_stripWidth) return;
  m_stripWidth = twips;
  m_display.setProgressStripWidth(twips);
}

void DownloadPipeline::resetDisplays() {
  m_timer2.stop();
  m_display.setDropZoneLabelVisible(false);
  m_display.setDropZoneLabel(kDropZoneIdle);
  m_display.setDropZoneBusy(false);
  m_psb.value = 0;
  m_taskSeconds = 0;
}

void DownloadPipeline::resetPanels() {
  m_display.setSettingButtonVisible(true);
  m_display.setProgressPanelVisible(false);
  setStrip(1);
  m_formatSuffix = QLatin1String(kFormatSuffixStart);
  m_display.repaintMainWindow();
}

void DownloadPipeline::CompleteTask() {
  const std::optional<DownloadTask> task = m_tasks.task(m_activeTask);
  m_tasks.setStatus(m_activeTask, kStatusDone);
  if (task) deleteTemporaryFiles(*task, QString());
  if (m_openFolderAfterDownload && task) {
    const qsizetype slash = task->filePath.lastIndexOf(QLatin1Char('/'));
    m_display.openFolder(slash < 0 ? QString() : task->filePath.left(slash + 1));
  }
  m_tasks.remove(1);
  m_attempts = 0;
  resetDisplays();
  m_display.playCompletionSound();
  resetPanels();
  if (task) emit taskEnded(task->filePath, true);
  StartNextTask();
}

void DownloadPipeline::failTask(const QString &reason, bool keepDownload) {
  const std::optional<DownloadTask> task = m_tasks.task(1);
  if (m_file.isOpen()) m_file.close();
  m_inet.Cancel();
  m_retryPause.stop();
  m_analysisPending = false;
  m_encodeDuration = 0;
  if (!task) return;
  FailedTaskNotice notice;
  notice.filePath = task->filePath;
  notice.url = task->url;
  notice.reason = reason;
  if (keepDownload) notice.keptFile = keepStream(task->tempName, task->filePath);
  m_tasks.setStatus(1, QLatin1String(kStatusFailed));
  deleteTemporaryFiles(*task, notice.keptFile);
  m_tasks.remove(1);
  m_attempts = 0;
  resetDisplays();
  resetPanels();
  m_display.notifyTaskFailed(notice);
  emit taskEnded(task->filePath, false);
  StartNextTask();
}

void DownloadPipeline::endTaskQuietly() {
  const std::optional<DownloadTask> task = m_tasks.task(1);
  if (m_file.isOpen()) m_file.close();
  m_inet.Cancel();
  m_retryPause.stop();
  m_analysisPending = false;
  m_streamFound = false;
  m_wb.Stop();
  if (!task) return;
  deleteTemporaryFiles(*task, QString());
  m_tasks.remove(1);
  m_attempts = 0;
  resetDisplays();
  resetPanels();
  emit taskEnded(task->filePath, false);
  StartNextTask();
}

void DownloadPipeline::RemoveTask(int row) {
  const int rows = m_tasks.count();
  if (rows == 0) return;
  if (row < 1 || row > rows) row = 1;
  if (row > 1) {
    m_tasks.remove(row);
    StartNextTask();
    return;
  }
  const QString status = m_tasks.status(1).value_or(QString());
  // "Downloading..." from the moment the stream is asked for: a cancelled
  // request that has not answered yet would leave the row waiting for ever.
  const bool downloading = m_file.isOpen() || status == kStatusDownloading;
  m_inet.Cancel();
  // Row 1 leaves the list only while nothing of it is being converted or put
  // in place: while it is analysed, waits for another attempt, or downloads.
  if (downloading || status.startsWith(QLatin1String("Analysing")) || status == kStatusAwaiting) {
    endTaskQuietly();
  }
}

}  // namespace quillon
