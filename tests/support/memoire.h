#pragma once
// The resident memory of this process, for tests and benchmarks that bound what a server keeps.
#include <QByteArray>
#include <QFile>

// VmRSS in KB; 0 when /proc cannot be read.
inline long fn_MémoireKo() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmRSS:")) return l.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}
