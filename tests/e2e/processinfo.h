#pragma once

#include <QtGlobal>

#include <optional>
#include <vector>

namespace e2e {

// The processes whose parent is pid, from /proc.
std::vector<qint64> ChildProcesses(qint64 pid);

// The most memory the process has held resident so far (VmHWM), in KiB.
std::optional<qint64> PeakResidentKiB(qint64 pid);

} // namespace e2e
