#pragma once
// Makes a file one that this user may not write. As the superuser the permission bits are not enough,
// so the file is also made immutable where the system allows it.
#include "common/fichiers.h"

#include <QFile>
#include <QProcess>
#include <QString>
#include <utility>

class FichierProtégé {
public:
    explicit FichierProtégé(QString chemin) : m_Chemin(std::move(chemin)) {
        QFile::setPermissions(m_Chemin, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        if (!fn_FichierProtégé(m_Chemin))
            m_Immuable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), m_Chemin}) == 0;
    }
    ~FichierProtégé() {
        if (m_Immuable) QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_Chemin});
        QFile::setPermissions(m_Chemin, QFile::ReadOwner | QFile::WriteOwner);
    }
    FichierProtégé(const FichierProtégé&) = delete;
    FichierProtégé& operator=(const FichierProtégé&) = delete;
    bool fn_Active() const { return fn_FichierProtégé(m_Chemin); }

private:
    QString m_Chemin;
    bool m_Immuable = false;
};
