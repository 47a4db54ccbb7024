/*
 * TaskList keeps its tasks in one vector, and every queue call counts rows from 1, which rowAt
 * turns into the vector index row-1. The model calls a view uses count rows from 0, and data adds
 * 1 before it goes through the same lookup. append, remove and setText wrap each change in Qt's
 * insert, remove or dataChanged notices, so a view attached to the model stays in step. The hidden
 * temp name and shell are fields of each DownloadTask, so they move and vanish together with their
 * row.
 */
#include "downloader/app/task_list.h"

namespace quillon {
namespace {

constexpr const char *kColumnTitles[TaskList::kColumnCount] = {"File Path", "Status", "Progress",
                                                               "Time Used", "Type",   "URL"};

// Maps a Column value to the matching field of the task. Any other int reaches the final nullptr,
// which text and setText turn into nullopt or false.
QString *columnOf(DownloadTask &task, int column) {
  switch (column) {
    case TaskList::kFilePath:
      return &task.filePath;
    case TaskList::kStatus:
      return &task.status;
    case TaskList::kProgress:
      return &task.progress;
    case TaskList::kTimeUsed:
      return &task.timeUsed;
    case TaskList::kType:
      return &task.type;
    case TaskList::kUrl:
      return &task.url;
  }
  return nullptr;
}

// Reuses the mutable overload and hands its result back as a const pointer, so the column mapping
// exists only once.
const QString *columnOf(const DownloadTask &task, int column) {
  return columnOf(const_cast<DownloadTask &>(task), column);
}

}  // namespace

QString TaskList::columnTitle(int column) {
  if (column < 0 || column >= kColumnCount) return QString();
  return QLatin1String(kColumnTitles[column]);
}

TaskList::TaskList(QObject *parent) : QAbstractTableModel(parent) {}

TaskList::~TaskList() = default;

int TaskList::count() const {
  return static_cast<int>(m_tasks.size());
}

void TaskList::append(const DownloadTask &task) {
  const int first = count();
  beginInsertRows(QModelIndex(), first, first);
  m_tasks.push_back(task);
  endInsertRows();
}

bool TaskList::remove(int row) {
  if (!rowAt(row)) return false;
  // The row and its two hidden entries go together, so the rows below move
  // up with their own entries.
  beginRemoveRows(QModelIndex(), row - 1, row - 1);
  // The vector index and the view row are both row-1. For example, remove(3) on five rows erases
  // index 2 and view row 2, and the old row 4 becomes row 3.
  m_tasks.erase(m_tasks.begin() + (row - 1));
  endRemoveRows();
  return true;
}

std::optional<DownloadTask> TaskList::task(int row) const {
  const DownloadTask *found = rowAt(row);
  if (!found) return std::nullopt;
  return *found;
}

std::optional<QString> TaskList::text(int row, int column) const {
  const DownloadTask *found = rowAt(row);
  if (!found) return std::nullopt;
  const QString *cell = columnOf(*found, column);
  if (!cell) return std::nullopt;
  return *cell;
}

bool TaskList::setText(int row, int column, const QString &value) {
  DownloadTask *found = rowAt(row);
  if (!found) return false;
  QString *cell = columnOf(*found, column);
  if (!cell) return false;
  // The view is notified only when the text really changes. The notice names the 0-based view cell
  // row-1, not the queue row.
  if (*cell != value) {
    *cell = value;
    const QModelIndex changed = index(row - 1, column);
    emit dataChanged(changed, changed, {Qt::DisplayRole});
  }
  return true;
}

std::optional<QString> TaskList::lstTempName(int entry) const {
  // Entry i belongs to row i+1, so entry 0 reads row 1 and entry count()-1 reads the last row.
  // Anything outside that range yields nullopt.
  const DownloadTask *found = entry < 0 || entry >= count() ? nullptr : rowAt(entry + 1);
  if (!found) return std::nullopt;
  return found->tempName;
}

std::optional<QString> TaskList::lstShell(int entry) const {
  const DownloadTask *found = entry < 0 || entry >= count() ? nullptr : rowAt(entry + 1);
  if (!found) return std::nullopt;
  return found->shell;
}

QStringList TaskList::filePaths() const {
  QStringList paths;
  paths.reserve(count());
  for (const DownloadTask &task : m_tasks) paths.append(task.filePath);
  return paths;
}

int TaskList::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : count();
}

int TaskList::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant TaskList::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) return QVariant();
  // The view's 0-based row becomes the 1-based queue row. A tooltip shows the same text as the
  // cell.
  const std::optional<QString> cell = text(index.row() + 1, index.column());
  if (!cell) return QVariant();
  return *cell;
}

QVariant TaskList::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QVariant();
  const QString title = columnTitle(section);
  // Sections outside 0..5 get an empty title from columnTitle and therefore no header.
  if (title.isEmpty()) return QVariant();
  return title;
}

const DownloadTask *TaskList::rowAt(int row) const {
  // Both overloads reject row 0 and count()+1, so a call with either one never touches the vector.
  if (row < 1 || row > count()) return nullptr;
  return &m_tasks[static_cast<size_t>(row - 1)];
}

DownloadTask *TaskList::rowAt(int row) {
  if (row < 1 || row > count()) return nullptr;
  return &m_tasks[static_cast<size_t>(row - 1)];
}

}  // namespace quillon
