// The console's side of the phones of the hall: the switch, the address and port, the count of phones,
// the QR code on the board, and the snapshot handed to the server (and to the broker, for the players at
// home) after each change of the game.
#include "game/grillelot.h"

#include "board/apparence.h"
#include "board/couleurs_qt.h"
#include "cards/Carton.h"
#include "cards/lecture.h"
#include "common/controles.h"
#include "common/messages.h"
#include "common/routines.h"
#include "diffusion/adresses.h"
#include "diffusion/internet.h"
#include "diffusion/serveur.h"
#include "game/console_carte.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>

namespace {

QString fn_Hex(const QColor& c) { return c.name(QColor::HexRgb); }

// The list of addresses is read again each time the operator opens it: the hall's Wi-Fi or a hotspot may
// have come up since the console opened. It is rebuilt only when the addresses changed, so that an
// address being chosen, by the mouse or the keyboard, stays chosen.
class RelitAdresses final : public QObject {
public:
    explicit RelitAdresses(QComboBox* liste) : QObject(liste), m_Liste(liste) { Relis(); }
    void Relis() {
        const QList<AdresseLocale> adresses = fn_AdressesLocales();
        bool pareilles = adresses.size() == m_Liste->count();
        for (qsizetype i = 0; pareilles && i < adresses.size(); ++i)
            pareilles = m_Liste->itemData(static_cast<int>(i)).toString() == adresses[i].adresse &&
                        m_Liste->itemText(static_cast<int>(i)) == adresses[i].libellé;
        if (pareilles) return;
        const QString choisie = m_Liste->currentData().toString();
        const QSignalBlocker bloqueur(m_Liste);
        m_Liste->clear();
        for (const AdresseLocale& a : adresses) m_Liste->addItem(a.libellé, a.adresse);
        const int i = m_Liste->findData(choisie);
        if (i >= 0) m_Liste->setCurrentIndex(i);
    }

protected:
    bool eventFilter(QObject* objet, QEvent* évènement) override {
        // Before the list opens; never while it is open.
        if (objet == m_Liste && fn_Ouvre(évènement) && !m_Liste->view()->isVisible()) Relis();
        return QObject::eventFilter(objet, évènement);
    }

private:
    static bool fn_Ouvre(QEvent* évènement) {
        if (évènement->type() == QEvent::MouseButtonPress) return true;
        if (évènement->type() != QEvent::KeyPress) return false;
        const auto* touche = static_cast<QKeyEvent*>(évènement);
        return touche->key() == Qt::Key_F4 || touche->key() == Qt::Key_Space ||
               ((touche->modifiers() & Qt::AltModifier) &&
                (touche->key() == Qt::Key_Down || touche->key() == Qt::Key_Up));
    }
    QComboBox* m_Liste;
};

}  // namespace

void grillelot::Construis_Téléphones() {
    const QString texte = QStringLiteral("Diffuser le tirage sur les téléphones");
    coche_Téléphones = fn_Nommé(new QCheckBox(texte, this), QStringLiteral("coche_Téléphones"), texte);
    coche_Téléphones->setGeometry(320, 8, 280, 30);
    coche_Téléphones->setToolTip(
        QStringLiteral("Les joueurs suivent le tirage sur leur téléphone, par le réseau de la salle, sans rien "
                       "pouvoir y changer."));
    Liste_Adresses =
        fn_Nommé(new QComboBox(this), QStringLiteral("Liste_Adresses"), QStringLiteral("Adresse de diffusion"));
    Liste_Adresses->setGeometry(605, 8, 250, 30);
    Liste_Adresses->setToolTip(
        QStringLiteral("Le réseau par lequel les téléphones de la salle joignent cet ordinateur"));
    Liste_Adresses->installEventFilter(new RelitAdresses(Liste_Adresses));
    fn_ÉtiquettePlacée(this, QStringLiteral("etiqu_Port"), QStringLiteral("Port :"), QRect(862, 8, 40, 30));
    Saisie_Port =
        fn_Nommé(new QLineEdit(QStringLiteral("8480"), this), QStringLiteral("Saisie_Port"), QStringLiteral("Port"));
    Saisie_Port->setGeometry(902, 10, 60, 26);
    Saisie_Port->setMaxLength(5);
    etiqu_Téléphones = fn_ÉtiquettePlacée(this, QStringLiteral("etiqu_Téléphones"), QString(), QRect(968, 8, 112, 30),
                                          QStringLiteral("Téléphones connectés"));
    etiqu_Téléphones->setToolTip(QStringLiteral("Téléphones qui suivent le tirage"));
    btn_CodeQR = fn_Bouton(this, QStringLiteral("btn_CodeQR"), QStringLiteral("Code QR"), QRect(1085, 8, 105, 30));
    btn_CodeQR->setCheckable(true);
    btn_CodeQR->setEnabled(false);
    btn_CodeQR->setToolTip(
        QStringLiteral("Montre ou cache sur la grille du public le code à photographier pour "
                       "suivre le tirage"));
    Timer_Téléphones = new QTimer(this);
    Timer_Téléphones->setObjectName(QStringLiteral("Timer_Téléphones"));
    Timer_Téléphones->setInterval(1000);
    connect(Timer_Téléphones, &QTimer::timeout, this, &grillelot::Compte_Téléphones);
    connect(coche_Téléphones, &QCheckBox::toggled, this, &grillelot::Bascule_Téléphones);
    connect(btn_CodeQR, &QPushButton::toggled, this, &grillelot::Applique_CodeQR);
    // By the keyboard, the phones' controls come right after the board's button.
    QWidget::setTabOrder(btn_GrilleContrôle, coche_Téléphones);
    QWidget::setTabOrder(coche_Téléphones, Liste_Adresses);
    QWidget::setTabOrder(Liste_Adresses, Saisie_Port);
    QWidget::setTabOrder(Saisie_Port, btn_CodeQR);
}

void grillelot::Bascule_Téléphones(bool oui) {
    auto décoche = [this] {
        const QSignalBlocker bloqueur(coche_Téléphones);
        coche_Téléphones->setChecked(false);
    };
    if (oui && !m_Serveur) {
        const QString erreurPort = fn_ErreurPort(Saisie_Port->text());
        if (!erreurPort.isEmpty()) {
            décoche();
            fn_Message(windowTitle(), erreurPort, Icône::Avertissement);
            return;
        }
        QString erreur;
        m_Serveur = ServeurTéléphones::fn_Démarre(Liste_Adresses->currentData().toString(),
                                                  Saisie_Port->text().trimmed().toInt(), &erreur);
        if (!m_Serveur) {
            décoche();
            fn_Message(windowTitle(), erreur, Icône::Erreur);
            return;
        }
        m_ÉtatDiffusé.reset();
        Prépare_CartesTéléphones();
        Relis_ApparenceTéléphones();
        Timer_Téléphones->start();
    } else if (!oui) {
        Timer_Téléphones->stop();
        m_Serveur.reset();
        m_TéléphonesRefusés = 0;
        etiqu_Téléphones->setToolTip(QStringLiteral("Téléphones qui suivent le tirage"));
        etiqu_Téléphones->setAccessibleDescription(QString());
        Règle_Texte(etiqu_Téléphones, palette().color(QPalette::WindowText));
        if (!m_Internet) m_CartesTéléphones.reset();
    }
    Liste_Adresses->setEnabled(!m_Serveur);
    Saisie_Port->setEnabled(!m_Serveur);
    {
        const QSignalBlocker bloqueur(btn_CodeQR);
        btn_CodeQR->setEnabled(m_Serveur != nullptr);
        btn_CodeQR->setChecked(m_Serveur != nullptr);  // shown as the service starts, until hidden
    }
    Applique_CodeQR();
    Compte_Téléphones();
}

void grillelot::Applique_CodeQR() {
    if (m_Tableau) m_Tableau->Montre_CodeQR(m_Serveur && btn_CodeQR->isChecked() ? m_Serveur->fn_Url() : QString());
}

// Each second while the service runs: the phones following, those turned away, the address still ours.
void grillelot::Compte_Téléphones() {
    if (!m_Serveur) {
        Affiche(etiqu_Téléphones, QString());
        return;
    }
    if (!fn_AdresseToujoursLocale()) return;
    const int n = m_Serveur->fn_NbTéléphones();
    const quint64 refusés = m_Serveur->fn_NbRefusés();
    // Phones turned away are said beside the count, in red, the reason in the bubble.
    if (refusés != m_TéléphonesRefusés) {
        m_TéléphonesRefusés = refusés;
        const QString raison = QStringLiteral(
                                   "Téléphones refusés : %1 (le service en suit au plus %2, ou trop "
                                   "viennent du même appareil).")
                                   .arg(refusés)
                                   .arg(m_Serveur->fn_Connexions());
        etiqu_Téléphones->setToolTip(raison);
        etiqu_Téléphones->setAccessibleDescription(raison);
        Règle_Texte(etiqu_Téléphones, Qt::darkRed);
    }
    if (refusés > 0)
        Affiche(etiqu_Téléphones, QStringLiteral("%1, %2 refusés").arg(n).arg(refusés));
    else
        Affiche(etiqu_Téléphones,
                n <= 1 ? QStringLiteral("%1 téléphone").arg(n) : QStringLiteral("%1 téléphones").arg(n));
}

// The network of the address served gone (Wi-Fi off, cable out, hotspot ended): the service stops, its
// QR code goes, and the operator is told, rather than a box left ticked that no phone can reach.
bool grillelot::fn_AdresseToujoursLocale() {
    const QString adresse = m_Serveur->fn_Adresse();
    const QList<AdresseLocale> adresses = fn_AdressesLocales();
    if (std::any_of(adresses.begin(), adresses.end(), [&](const AdresseLocale& a) { return a.adresse == adresse; }))
        return true;
    coche_Téléphones->setChecked(false);
    fn_Message(windowTitle(),
               QStringLiteral("L'adresse %1 n'est plus celle de cet ordinateur (le réseau a peut-être changé) : les "
                              "téléphones ne reçoivent plus le tirage.\nChoisissez une autre adresse dans la liste "
                              "et cochez de nouveau la case.")
                   .arg(adresse),
               Icône::Avertissement);
    return false;
}

// The board's colours and the association's name, read as the service starts and after the appearance
// window, then handed on.
void grillelot::Relis_ApparenceTéléphones() {
    if (!m_Serveur && !m_Internet) return;
    const Apparence a = fn_LisApparence(fn_ChargeApparence());
    m_CouleursTéléphones.fond = fn_Hex(fn_QColor(a.fond));
    m_CouleursTéléphones.chiffres = fn_Hex(fn_QColor(a.police));
    m_LibelléTéléphones = fn_LibelléAssociation();
    Diffuse_État();
}

// What the board shows the hall, handed to the phones when it changed.
void grillelot::Diffuse_État() {
    if (!m_Serveur && !m_Internet) return;
    ÉtatTirage e;
    const std::vector<int>& tirés = m_Partie.fn_Tirés();  // newest first
    if (tirés.empty() || tirés.front() != m_NuméroÀRévéler) m_NuméroÀRévéler = 0;
    // A number still scrolling on the board is not given away before the hall sees it.
    e.tirés.assign(tirés.rbegin(), tirés.rend() - (m_NuméroÀRévéler != 0 ? 1 : 0));
    e.libellé = m_LibelléTéléphones;
    e.horizontal = !fn_GrilleEnColonnes();
    e.couleurs = m_CouleursTéléphones;
    if (!m_Carte->fn_Montrée()) m_CarteTéléphones.reset();
    e.carte = m_CarteTéléphones;
    if (m_CartesTéléphones) {
        e.partie = m_CartesTéléphones->idPartie;
        e.cartes = m_CartesTéléphones->idCartes;
    }
    if (m_ÉtatDiffusé && *m_ÉtatDiffusé == e) return;
    m_ÉtatDiffusé = e;
    const auto instantané = fn_Instantané(e, ++m_SéquenceTéléphones);
    if (m_Serveur) m_Serveur->Publie(instantané);
    if (m_Internet) m_Internet->Publie(instantané);
}

void grillelot::Numéro_Révélé() {
    if (m_NuméroÀRévéler == 0) return;
    m_NuméroÀRévéler = 0;
    Diffuse_État();
}

// The card the board shows as it is shown: its number and numbers, never its owner.
void grillelot::Retiens_CarteMontrée(bool montrée) {
    m_CarteTéléphones.reset();
    const int numéro = fn_CarteChoisie();
    if (!montrée || numéro < 0) return;
    CarteMontrée c;
    c.numéro = QStringLiteral("%1").arg(numéro, 4, 10, QLatin1Char('0'));
    for (int k = 1; k <= 27; ++k)
        c.cases[static_cast<std::size_t>((fn_LigneDeCase(k) - 1) * 9 + fn_ColonneDeCase(k) - 1)] =
            fn_TexteCaseCarton(k).trimmed().toInt();
    m_CarteTéléphones = c;
}

// The cards of the game in progress, numbers and cells only, handed to the service and to the broker when
// they run: a phone looks up the cards its player holds. A new game with the same cards is a new game for
// the phones.
void grillelot::Prépare_CartesTéléphones() {
    m_CartesTéléphones.reset();
    if ((!m_Serveur && !m_Internet) || !m_Commencé) return;
    QList<QPair<int, CasesCarte>> cartes;
    cartes.reserve(m_Partie.fn_NbCartes());
    for (const QString& ligne : m_Lignes) {
        if (fn_LigneBlanche(ligne) || m_Partie.fn_IndiceCarte(fn_CléLigne(ligne)) < 0) continue;
        const Carton carton = fn_LisLigneCarton(ligne).value_or(Carton{});
        CasesCarte cases{};
        for (int k = 1; k <= k_NbCases; ++k)
            cases[static_cast<std::size_t>((fn_LigneDeCase(k) - 1) * 9 + fn_ColonneDeCase(k) - 1)] = carton.fn_Case(k);
        cartes.append({fn_ValeurNumérique(fn_CléLigne(ligne)), cases});
    }
    m_CartesTéléphones = fn_CartesPartie(cartes, m_Historique.fn_Nom());
    if (m_Serveur) m_Serveur->Règle_Cartes(m_CartesTéléphones);
    if (m_Internet)
        m_Internet->Publie_Cartes(std::make_shared<const QByteArray>(
            fn_JsonCartes(cartes, m_CartesTéléphones->idCartes, m_CartesTéléphones->idPartie)));
    Diffuse_État();
}
