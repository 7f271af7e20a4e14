#include "backup/SVBackupRecoveryProgress.h"

#include "ui/SVAppServices.h"

#include <algorithm>
#include <limits>

SVRecoveryProgress recoveryProgress(int elapsed, qint64 total, qint64 written)
{
    SVRecoveryProgress p;
    if (total > 0) {
        p.bar = std::min(1.0f, float(written) / float(total));
        p.percent = int(std::min<double>(100.0, 100.0 * double(written) / double(total)));
    }
    p.percentText = QStringLiteral("%1%").arg(p.percent);
    if (written >= total)
        p.remainingSeconds = 0;
    else if (written <= 0)
        p.remainingSeconds = -1;
    else
        p.remainingSeconds = qint64(double(elapsed) * double(total - written) / double(written));
    p.remainingText = SVAppServices::getDateString(p.remainingSeconds < 0 ? std::numeric_limits<uint64_t>::max()
                                                                             : uint64_t(p.remainingSeconds));
    return p;
}
