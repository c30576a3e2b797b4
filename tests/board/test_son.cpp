// Which sound files are asked for, and how.
#include "board/son.h"
#include "common/installation.h"
#include "tests/board/dossier_son.h"

#include <gtest/gtest.h>
#include <QFile>

namespace {

using Mode = SonJoué::Mode;

class Sons : public DossierAvecSon {};

}  // namespace

TEST_F(Sons, AnnonceWavLeNuméroPuisLeNombre) {
    // Checks the starting point: were 42.wav absent from the sound folder, the announcement would
    // skip it and the comparison below would fail for that reason.
    ASSERT_TRUE(QFile::exists(G_CheminSons + QStringLiteral("42.wav")));
    Annonce(QStringLiteral("42"), false);
    EXPECT_EQ(m_Son.joués, (QList<SonJoué>{{"lenumero.wav", Mode::Attendu}, {"42.wav", Mode::Attendu}}));
}

TEST_F(Sons, FichiersWavManquantsSautés) {
    QFile::remove(G_CheminSons + QStringLiteral("42.wav"));
    Annonce(QStringLiteral("42"), false);
    EXPECT_EQ(m_Son.joués, (QList<SonJoué>{{"lenumero.wav", Mode::Attendu}}));
    // The list grows from one announcement to the next, so it is emptied here to compare the next
    // one alone.
    m_Son.joués.clear();
    QFile::remove(G_CheminSons + QStringLiteral("lenumero.wav"));
    Annonce(QStringLiteral("05"), false);
    EXPECT_EQ(m_Son.joués, (QList<SonJoué>{{"05.wav", Mode::Attendu}}));
}

TEST_F(Sons, PlusAucunNuméro) {
    // WAV: "le numéro", then 00.wav only when one exists. MP3: a request that finds no file.
    Annonce(QString(), false);
    EXPECT_EQ(m_Son.joués, (QList<SonJoué>{{"lenumero.wav", Mode::Attendu}}));
    m_Son.joués.clear();
    // The call is the same as before; the presence of this file alone adds the second request.
    Écris_Octets(G_CheminSons + QStringLiteral("00.wav"), "RIFF");
    Annonce(QString(), false);
    EXPECT_EQ(m_Son.joués, (QList<SonJoué>{{"lenumero.wav", Mode::Attendu}, {"00.wav", Mode::Attendu}}));
    m_Son.joués.clear();
    Annonce(QString(), true);
    // The empty number is simply followed by the extension, hence the bare ".mp3".
    EXPECT_EQ(m_Son.joués, (QList<SonJoué>{{".mp3", Mode::Mp3, 100, 100}}));
}

TEST_F(Sons, AnnonceMp3PleinVolume) {
    Annonce(QStringLiteral("45"), true);
    Annonce(QStringLiteral("07"), true);
    EXPECT_EQ(m_Son.joués, (QList<SonJoué>{{"45.mp3", Mode::Mp3, 100, 100}, {"07.mp3", Mode::Mp3, 100, 100}}));
}

TEST_F(Sons, Tic) {
    Joue_Tic(false);
    Joue_Tic(true);
    // Both calls ask for the same file; the argument only switches the mode from SansAttendre to
    // Attendu.
    EXPECT_EQ(m_Son.joués, (QList<SonJoué>{{"tic.wav", Mode::SansAttendre}, {"tic.wav", Mode::Attendu}}));
}

TEST_F(Sons, SilenceSansPort) {
    // m_Son still exists after this but is no longer the installed port, so its empty list shows
    // that nothing reached it.
    Installe_Son(nullptr);
    EXPECT_FALSE(fn_SonInstallé());
    Annonce(QStringLiteral("42"), false);  // no port: nothing, no error
    EXPECT_TRUE(m_Son.joués.isEmpty());
}
