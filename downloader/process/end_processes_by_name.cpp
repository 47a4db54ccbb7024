#include "downloader/process/end_processes_by_name.h"

#include "downloader/process/process_table.h"

namespace quillon {
namespace {
// The system keeps at most this many characters of a command name.
constexpr qsizetype kCommandNameLimit = 15;
}  // namespace

bool ProcessHasImageName(const ProcessEntry &process, const QString &imageName) {
  if (imageName.isEmpty()) return false;
  if (process.executableName.compare(imageName, Qt::CaseInsensitive) == 0) return true;
  return process.commandName.size() < kCommandNameLimit &&
         process.commandName.compare(imageName, Qt::CaseInsensitive) == 0;
}

void EndProcessesByName(const QString &imageName) {
  for (const ProcessEntry &process : ListOwnProcesses()) {
    if (ProcessHasImageName(process, imageName)) ForceEndProcess(process.pid);
  }
}

}  // namespace quillon
