#pragma once

#include <QString>

namespace quillon {

struct ProcessEntry;

// Whether a process goes by `imageName`: the whole name of its executable file
// or its command name, compared without regard to case. A command name cut
// short by the system counts only through the executable's name, so that a
// longer name never matches by its first 15 characters.
bool ProcessHasImageName(const ProcessEntry &process, const QString &imageName);

// Ends at once every process of this user that goes by `imageName` (a bare
// file name, such as "coder"). Reports nothing and does not wait for the
// processes to disappear.
void EndProcessesByName(const QString &imageName);

}  // namespace quillon
