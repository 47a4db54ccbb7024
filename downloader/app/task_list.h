#pragma once

#include <QAbstractTableModel>
#include <QLatin1String>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "downloader/intake/download_task.h"

// `TaskList`: the downloader's first-in, first-out queue of download tasks,
// and at once the model a list view shows. Row i (counted from 1, as the
// pipeline speaks of rows) is one `DownloadTask`: six visible texts plus entry
// i-1 of the two hidden lists `lstTempName` and `lstShell`, which always hold
// exactly one entry per row and move with their row.
//
// Every access to a row or entry that is not there does nothing and yields
// nothing (std::nullopt or false); callers go on. Not thread-safe: used on the
// window thread only, and a handler that lets events run must expect rows to
// have moved meanwhile.
namespace quillon {

// The status texts, compared exactly by the pipeline.
inline constexpr QLatin1String kStatusAwaiting("Awaiting...");
inline constexpr QLatin1String kStatusAnalysingHd("Analysing HD Video URL");
inline constexpr QLatin1String kStatusAnalysingHq("Analysing HQ Video URL");
inline constexpr QLatin1String kStatusAnalysingFlv("Analysing FLV Video URL");
inline constexpr QLatin1String kStatusDownloading("Downloading...");
inline constexpr QLatin1String kStatusConverting("Converting...");
inline constexpr QLatin1String kStatusMoving("Moving file...");
inline constexpr QLatin1String kStatusDone("Done.");

// Texts of a new row.
inline constexpr QLatin1String kProgressAtStart("0%");
inline constexpr QLatin1String kTimeUsedAtStart("00:00:00");

class TaskList final : public QAbstractTableModel {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TaskList)

 public:
  // The six columns, in this order.
  enum Column : int {
    kFilePath = 0,
    kStatus = 1,
    kProgress = 2,
    kTimeUsed = 3,
    kType = 4,
    kUrl = 5,
  };
  static constexpr int kColumnCount = 6;
  // Column titles: "File Path", "Status", "Progress", "Time Used", "Type", "URL".
  static QString columnTitle(int column);

  explicit TaskList(QObject *parent = nullptr);
  ~TaskList() override;

  // --- The queue, rows counted from 1 ---------------------------------------

  int count() const;

  // Appends the row and its two hidden entries at the end.
  void append(const DownloadTask &task);

  // Removes row `row` with entry row-1 of both hidden lists; the rows below
  // move up with their entries. False (and nothing changes) for a missing row.
  bool remove(int row);

  // The whole task of row `row`.
  std::optional<DownloadTask> task(int row) const;

  // A column of row `row` (Column values); nullopt for a missing row/column.
  std::optional<QString> text(int row, int column) const;
  // Writes a column of row `row`; false (no effect) for a missing row/column.
  bool setText(int row, int column, const QString &value);

  // Shorthands for the status column.
  std::optional<QString> status(int row) const { return text(row, kStatus); }
  bool setStatus(int row, const QString &value) { return setText(row, kStatus, value); }

  // The hidden lists, entries counted from 0 (entry i-1 belongs to row i).
  std::optional<QString> lstTempName(int entry) const;
  std::optional<QString> lstShell(int entry) const;

  // The save paths of all rows, in order (e.g. to keep default names apart).
  QStringList filePaths() const;

  // --- The model a view shows (rows counted from 0) --------------------------

  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  // Both return nullptr for a missing row.
  const DownloadTask *rowAt(int row) const;
  DownloadTask *rowAt(int row);

  std::vector<DownloadTask> m_tasks;
};

}  // namespace quillon
