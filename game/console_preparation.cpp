/*
 * Turns the operator's choices into callbacks, and lets the console set the same controls through
 * its setters. A click, Space or Return on a file ends in Choisis. The mode and start buttons
 * report clicks alone, so setting them from code stays silent, whereas the tie box reports each
 * change of state, even one made by code. Controls have fixed places instead of a layout. The
 * start button begins disabled and waits for Permets_Commencer; Fige later locks steps 2 to 4.
 */
#include "game/console_preparation.h"

#include "common/controles.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

// The places below are those of the console's drawing, less the room's own corner.
PiècePréparation::PiècePréparation(QWidget* parent, QRect où) : QWidget(parent) {
    fn_Nommé(this, QStringLiteral("pièce_préparation"), QStringLiteral("Préparation de la partie"));
    setGeometry(où);
    // Qt's default Tab order follows the creation of the controls, so the steps are built in the
    // order they are used.
    Construis_Fichiers();
    Construis_Dernière();
    Construis_Mode();
    Construis_Départ();
}

// The number of a step, in large orange figures.
QLabel* PiècePréparation::fn_Étape(int n, QPoint où) {
    QFont gros = font();
    gros.setPointSize(22);
    gros.setBold(true);
    // U+2460 is the circled 1 and the circled figures follow it: n = 3 gives U+2462, the circled
    // 3. The run ends at 20.
    auto* l = fn_ÉtiquettePlacée(this, QStringLiteral("etiqu_étape_%1").arg(n), QString(QChar(0x2460 + n - 1)),
                                 QRect(où, QSize(40, 40)), QStringLiteral("Étape %1").arg(n));
    l->setFont(gros);
    l->setStyleSheet(QStringLiteral("color: rgb(255, 128, 0);"));
    return l;
}

// Step 1: the card file.
void PiècePréparation::Construis_Fichiers() {
    fn_Étape(1, QPoint(0, 0));
    fn_ÉtiquettePlacée(this, QStringLiteral("etiqu_choix"),
                       QStringLiteral("Choisissez le fichier de cartes à utiliser"), QRect(50, 6, 400, 24));
    m_Fichiers = fn_Nommé(new QListWidget(this), QStringLiteral("Liste_fichiers"),
                          QStringLiteral("Choisissez le fichier de cartes à utiliser"));
    m_Fichiers->setGeometry(50, 36, 400, 260);
    // Listens to itemClicked, not to a change of the current item: the arrow keys move through the
    // files without loading each one.
    connect(m_Fichiers, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { Choisis(i->text()); });
    m_Fichiers->installEventFilter(this);  // Space loads the file as a click does
    new EntréeAuFocus(m_Fichiers);
}

// Step 2: the last card to test when not every card was sold.
void PiècePréparation::Construis_Dernière() {
    fn_Étape(2, QPoint(0, 320));
    const QString texteDernière = QStringLiteral(
        "Si toutes les cartes ne sont pas vendues, définissez le numéro de la dernière à tester (facultatif) :");
    auto* l2 = fn_ÉtiquettePlacée(this, QStringLiteral("etiqu_dernière"), texteDernière, QRect(50, 320, 420, 40));
    l2->setToolTip(QStringLiteral("Important car le test des ex æquo ne se fera que sur la plage choisie."));
    m_Dernière = fn_Nommé(new QLineEdit(this), QStringLiteral("Saisie_dernière"), texteDernière);
    m_Dernière->setGeometry(50, 366, 100, 26);
    m_Dernière->setToolTip(l2->toolTip());
}

// Step 3: the draw mode with tie avoidance, the history file.
void PiècePréparation::Construis_Mode() {
    fn_Étape(3, QPoint(540, 0));
    fn_ÉtiquettePlacée(this, QStringLiteral("etiqu_mode"), QStringLiteral("Définissez le mode de tirage souhaité"),
                       QRect(590, 6, 480, 24));
    // k is both the place in m_Modes and the mode, 1 meaning the computer. The two buttons have
    // the same parent, so Qt unchecks one when the other is checked.
    auto mode = [this](int k, const QString& légende, const QString& bulle, int y) {
        auto* b = fn_Nommé(new QRadioButton(légende, this), QStringLiteral("Option_tirage_%1").arg(k), légende);
        b->setGeometry(590, y, 400, 26);
        b->setToolTip(bulle);
        connect(b, &QRadioButton::clicked, this, [this, k] {
            if (àLaModeChoisi) àLaModeChoisi(k == 1);
        });
        m_Modes[static_cast<std::size_t>(k)] = b;
    };
    // Heights of 26 leave the tie box its place between the modes: computer 40 to 66, box 70 to
    // 96, manual from 110.
    mode(1, QStringLiteral("Tirage par l'ordinateur"),
         QStringLiteral("L'ordinateur tire lui-même les 90 numéros un à un."), 40);
    mode(0, QStringLiteral("Tirage manuel"),
         QStringLiteral("Le tirage se fait à l'aide de jetons ou boules traditionnels."), 110);
    const QString évite = QStringLiteral("Éviter les ex æquo (au moins les 3 premières fois pour chaque ligne)");
    m_ExAequo = fn_Nommé(new QCheckBox(évite, this), QStringLiteral("coche_aequos"), évite);
    m_ExAequo->setGeometry(620, 70, 520, 26);
    m_ExAequo->setToolTip(QStringLiteral("L'ordinateur effectue un pré-tirage et recommence s'il trouve des ex æquo"));
    // toggled also fires when Règle_ExAequo or Montre_ExAequo changes the box, so the console
    // hears of those changes too.
    connect(m_ExAequo, &QCheckBox::toggled, this, [this](bool oui) {
        if (àLExAequo) àLExAequo(oui);
    });
    fn_ÉtiquettePlacée(this, QStringLiteral("etiqu_historique"),
                       QStringLiteral("L'historique des tirages sera conservé dans le fichier :"),
                       QRect(590, 180, 500, 24));
    m_NomHistorique = fn_Nommé(new QLineEdit(this), QStringLiteral("Saisie_NomficHistorique"),
                               QStringLiteral("L'historique des tirages sera conservé dans le fichier :"));
    m_NomHistorique->setReadOnly(true);
    m_NomHistorique->setGeometry(590, 208, 420, 26);
}

// Step 4: the start.
void PiècePréparation::Construis_Départ() {
    fn_Étape(4, QPoint(540, 320));
    fn_ÉtiquettePlacée(this, QStringLiteral("etiqu_commencer"),
                       QStringLiteral("Quand tout est prêt, cliquez sur « Commencer le tirage » : le tableau s'ouvre"),
                       QRect(590, 326, 500, 24));
    m_Commencer = fn_Bouton(this, QStringLiteral("btn_commencer"), QStringLiteral("&Commencer le tirage"),
                            QRect(590, 360, 260, 44));
    m_Commencer->setEnabled(false);
    connect(m_Commencer, &QPushButton::clicked, this, [this] {
        if (àLaCommence) àLaCommence();
    });
}

void PiècePréparation::Choisis(const QString& fichier) {
    if (àLaFichierChoisi) àLaFichierChoisi(fichier);
}

void PiècePréparation::Remplis_Fichiers(const QStringList& fichiers) {
    // Clearing drops the old choice too, so Sélectionne_Fichier has to come afterwards to show
    // one.
    m_Fichiers->clear();
    m_Fichiers->addItems(fichiers);
    Numérote_Entrées(m_Fichiers);
}

bool PiècePréparation::fn_FichierPrésent(const QString& nom) const {
    return !m_Fichiers->findItems(nom, Qt::MatchExactly).isEmpty();
}

void PiècePréparation::Sélectionne_Fichier(const QString& nom) {
    // The whole name must match, capitals included; an unknown name leaves the choice as it was.
    const auto trouvés = m_Fichiers->findItems(nom, Qt::MatchExactly);
    if (trouvés.isEmpty()) return;
    // Silences the list widget, not its selection model, so the row is still highlighted.
    const QSignalBlocker bloque(m_Fichiers);
    m_Fichiers->setCurrentItem(trouvés.first());
}

void PiècePréparation::Permets_ChoixFichier(bool oui) { m_Fichiers->setEnabled(oui); }

bool PiècePréparation::fn_ToucheEntrée(const QWidget* focus) {
    if (focus != m_Fichiers || !m_Fichiers->currentItem()) return false;
    Choisis(m_Fichiers->currentItem()->text());
    return true;
}

QString PiècePréparation::fn_Dernière() const { return m_Dernière->text(); }

void PiècePréparation::Règle_Dernière(const QString& texte) { m_Dernière->setText(texte); }

void PiècePréparation::Donne_FocusDernière() {
    m_Dernière->setFocus(Qt::OtherFocusReason);
    m_Dernière->selectAll();
}

void PiècePréparation::Règle_Mode(bool ordinateur) { m_Modes[ordinateur ? 1 : 0]->setChecked(true); }

void PiècePréparation::Montre_ExAequo(bool oui) {
    // Unticked before hiding, so no hidden tick stays in force and the console hears of it through
    // àLExAequo. Showing the box again does not bring the tick back.
    if (!oui) m_ExAequo->setChecked(false);
    m_ExAequo->setVisible(oui);
}

void PiècePréparation::Règle_ExAequo(bool oui) { m_ExAequo->setChecked(oui); }

void PiècePréparation::Règle_NomHistorique(const QString& nom) { m_NomHistorique->setText(nom); }

void PiècePréparation::Permets_Commencer(bool oui) { m_Commencer->setEnabled(oui); }

void PiècePréparation::Fige() {
    // The file list is not among them, since Permets_ChoixFichier governs it. The history's name
    // stays enabled: it is read-only already.
    for (QWidget* w : std::initializer_list<QWidget*>{m_Dernière, m_Modes[0], m_Modes[1], m_ExAequo, m_Commencer})
        w->setEnabled(false);
    m_NomHistorique->setFocusPolicy(Qt::NoFocus);  // out of the way of the Tab key
}

bool PiècePréparation::eventFilter(QObject* objet, QEvent* évènement) {
    // The type is tested first because the cast holds only for key events. Returning true keeps
    // the key from the list.
    if (objet == m_Fichiers && évènement->type() == QEvent::KeyPress)
        return fn_ToucheListeFichiers(static_cast<QKeyEvent*>(évènement));
    return QWidget::eventFilter(objet, évènement);
}

// Return or Space on a card file loads it, as a click does.
bool PiècePréparation::fn_ToucheListeFichiers(QKeyEvent* touche) {
    const int k = touche->key();
    if (k != Qt::Key_Space && k != Qt::Key_Return && k != Qt::Key_Enter) return false;
    // The keypad's Enter carries KeypadModifier, which is masked out so that the key counts.
    // Ctrl+Space still has Ctrl after the mask and goes on to the list.
    if ((touche->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) != Qt::NoModifier) return false;
    if (QListWidgetItem* i = m_Fichiers->currentItem()) {
        // Entering the list with Tab can make a file current without selecting it.
        i->setSelected(true);
        Choisis(i->text());
    }
    return true;
}
