// The console's side of the draw followed from home: the button of the box, the one line of the link's
// state. The snapshots and the game's cards go with those of the phones of the hall
// (grillelot_telephones.cpp). The publisher runs on a thread of its own: a
// broker that is down, refuses or stalls never holds up a draw.
#include "game/grillelot.h"

#include "common/controles.h"
#include "common/messages.h"
#include "diffusion/internet.h"
#include "diffusion/reglages_internet.h"
#include "game/DiffusionInternet.h"
#include "game/console_internet.h"
#include "game/console_tirage.h"

#include <QLabel>
#include <QTimer>

void grillelot::Construis_Internet() {
    // Beside the draw's commands during the game, and at the same place before it; the state of the link
    // beside the board's notice.
    m_PièceInternet = new PièceInternet(this, QRect(1090, 522, 102, 60));
    m_PièceInternet->àLaRéglage = [this] { Règle_Internet(); };
    etiqu_Internet = fn_ÉtiquettePlacée(this, QStringLiteral("etiqu_Internet"), QString(), QRect(844, 694, 348, 32),
                                        QStringLiteral("État de la diffusion sur Internet"));
    Timer_Internet = new QTimer(this);
    Timer_Internet->setObjectName(QStringLiteral("Timer_Internet"));
    Timer_Internet->setInterval(500);
    connect(Timer_Internet, &QTimer::timeout, this, &grillelot::Affiche_ÉtatInternet);
    QWidget::setTabOrder(m_PièceTirage->fn_DernierContrôle(), m_PièceInternet->fn_Bouton());
}

// The box: its switch and settings applied on "Enregistrer".
void grillelot::Règle_Internet() {
    const auto choix = fn_ChoisisInternet(fn_LisRéglagesInternet(), m_Internet != nullptr, this);
    if (choix) Applique_Internet(choix->réglages, choix->diffuser);
}

// Publishing starts, stops, or starts again on a new connection with the settings just kept.
void grillelot::Applique_Internet(const RéglagesInternet& réglages, bool diffuser) {
    Timer_Internet->stop();
    m_Internet.reset();
    if (!m_Serveur) m_CartesTéléphones.reset();
    if (diffuser) {
        m_Internet = DiffuseurInternet::fn_Démarre(réglages);
        m_ÉtatDiffusé.reset();
        Prépare_CartesTéléphones();
        Relis_ApparenceTéléphones();
        Timer_Internet->start();
    }
    Affiche_ÉtatInternet();
}

void grillelot::Affiche_ÉtatInternet() {
    if (!m_Internet) {
        Affiche(etiqu_Internet, QString());
        return;
    }
    Affiche(etiqu_Internet, fn_TexteÉtatInternet(m_Internet->fn_État(), std::chrono::steady_clock::now()));
}
