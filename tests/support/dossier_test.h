#pragma once
// A fresh program folder for one test: the installed resources copied into a temporary folder, the
// global paths pointing into it, the test ports emptied.
#include "common/hasard.h"

#include <gtest/gtest.h>
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class DossierProgramme : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Path inside the program folder.
    QString fn_Chemin(const QString& relatif) const;
    static QByteArray fn_Octets(const QString& chemin);
    static void Écris_Octets(const QString& chemin, const QByteArray& octets);

    QTemporaryDir m_Dossier;
    HasardFixe m_Hasard{12345};
};

// The installation folder made by the build.
QString fn_DossierInstallé();
