#pragma once

#include <QList>
#include <QString>

namespace quillon {

// One running process as the system lists it.
struct ProcessEntry {
  qint64 pid = 0;
  // The names the process goes by: its command name (cut to 15 characters by
  // the system) and the file name of its executable (empty when unreadable).
  QString commandName;
  QString executableName;
};

// The running processes whose real and effective user are this process's
// user, this process excepted. An empty list when the table cannot be read.
QList<ProcessEntry> ListOwnProcesses();

// Ends the process at once (it cannot catch or ignore this). Errors, such as a
// process that has gone meanwhile, are ignored.
void ForceEndProcess(qint64 pid);

}  // namespace quillon
