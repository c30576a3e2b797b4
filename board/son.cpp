/*
 * Sends each sound request to the one port held here, looked up again at each call, so a port can
 * be swapped between two sounds. The announcements turn a number into a file path in the sounds
 * folder before calling it. The recording port lists the calls in order instead of playing them.
 */
#include "board/son.h"

#include "cards/Carton.h"
#include "common/fichiers.h"
#include "common/installation.h"

#include <QFileInfo>

namespace {

class Silence final : public Son {
public:
    void Joue_Wav(const QString&, bool) override {}
    void Joue_Mp3(const QString&, int, int) override {}
};

Silence g_Silence;
Son* g_Son = nullptr;

}  // namespace

void Installe_Son(Son* son) { g_Son = son; }
bool fn_SonInstallé() { return g_Son != nullptr; }
// Falls back on the silent object, so callers need no null test.
Son& G_Son() { return g_Son ? *g_Son : g_Silence; }

void SonEnregistré::Joue_Wav(const QString& chemin, bool attendre) {
    joués << SonJoué{QFileInfo(chemin).fileName(), attendre ? SonJoué::Mode::Attendu : SonJoué::Mode::SansAttendre};
}

void SonEnregistré::Joue_Mp3(const QString& chemin, int gauche, int droite) {
    joués << SonJoué{QFileInfo(chemin).fileName(), SonJoué::Mode::Mp3, gauche, droite};
}

void Annonce_Numéro(int n) {
    const QString lenuméro = fn_FichierÀLire(G_CheminSons + QStringLiteral("lenumero.wav"));
    if (fn_FichierExiste(lenuméro)) G_Son().Joue_Wav(lenuméro, true);
    // Padded to two digits: 7 gives 07.wav, 42 gives 42.wav.
    const QString fichier = fn_FichierÀLire(G_CheminSons + QStringLiteral("%1.wav").arg(n, 2, 10, QLatin1Char('0')));
    if (fn_FichierExiste(fichier)) G_Son().Joue_Wav(fichier, true);
}

void Joue_Mp3(const QString& chemin, int gauche, int droite) { G_Son().Joue_Mp3(chemin, gauche, droite); }

void Annonce(const QString& numéro, bool mp3) {
    // "07" names 07.mp3 as it stands; for WAV it becomes 7, padded again later.
    const QString d = numéro.left(2);
    if (mp3)
        Joue_Mp3(fn_FichierÀLire(G_CheminSons + d + QStringLiteral(".mp3")), 100, 100);
    else
        Annonce_Numéro(fn_ValeurNumérique(d));
}

void Joue_Tic(bool attendre) { G_Son().Joue_Wav(fn_FichierÀLire(G_CheminSons + QStringLiteral("tic.wav")), attendre); }
