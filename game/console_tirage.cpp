/*
 * Offers two ways to draw in one place of the grid, a button for the computer and a number field
 * for the manual mode, and Règle_Mode shows one or the other. Clicks, and Delete at the end of the
 * field, raise callbacks without the number, which fn_Numéro gives on request. Retiens_Focus and
 * Rends_Focus work as a pair around a spell when the draw button is disabled.
 */
#include "game/console_tirage.h"

#include "common/controles.h"
#include "game/console_piece.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

PièceTirage::PièceTirage(QWidget* parent, QRect où) : QWidget(parent) {
    fn_Nommé(this, QStringLiteral("pièce_commandes"), QStringLiteral("Tirage"));
    setGeometry(où);
    m_Tirer = fn_Bouton(this, QStringLiteral("Btn_Tirer"), QStringLiteral("&Tirer un numéro"));
    QFont fort = m_Tirer->font();
    fort.setPointSize(14);
    fort.setBold(true);
    m_Tirer->setFont(fort);
    m_Tirer->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    connect(m_Tirer, &QPushButton::clicked, this, [this] { Appelle(àLaTirage); });
    m_Nouveau =
        fn_Bouton(this, QStringLiteral("btn_Nouveau"), QStringLiteral("&Nouvelle partie avec les mêmes cartes"));
    m_Nouveau->setToolTip(QStringLiteral("Recommence une partie dans les mêmes conditions."));
    connect(m_Nouveau, &QPushButton::clicked, this, [this] { Appelle(àLaNouvellePartie); });
    m_Apparence = fn_Bouton(this, QStringLiteral("Btn_Paramètres"), QStringLiteral("Aspect du compteur"));
    connect(m_Apparence, &QPushButton::clicked, this, [this] { Appelle(àLApparence); });
    Construis_Numéro();
    auto* grille = new QGridLayout(this);
    grille->setContentsMargins(0, 0, 0, 0);
    grille->setHorizontalSpacing(8);
    grille->setVerticalSpacing(4);
    grille->addWidget(m_Tirer, 0, 0, 2, 1);
    // Same cell and span as the draw button: a hidden widget takes no room in a Qt layout, so the
    // visible one fills the place.
    grille->addWidget(m_PièceNuméro, 0, 0, 2, 1);
    grille->addWidget(m_Nouveau, 0, 1);
    grille->addWidget(m_Apparence, 1, 1);
    grille->setColumnStretch(0, 1);
    grille->setColumnStretch(1, 1);
}

// In manual mode the number called in the hall is typed here, in the place of the draw button.
void PièceTirage::Construis_Numéro() {
    m_PièceNuméro = fn_Nommé(new QWidget(this), QStringLiteral("pièce_numéro"), QStringLiteral("Numéro annoncé"));
    auto* numéro = new QGridLayout(m_PièceNuméro);
    numéro->setContentsMargins(0, 0, 0, 0);
    auto* titre =
        fn_Étiquette(m_PièceNuméro, QStringLiteral("etiqu_NuméroAnnoncé"), QStringLiteral("Numéro annoncé :"));
    m_Numéro = fn_Nommé(new QLineEdit(m_PièceNuméro), QStringLiteral("Saisie_NuméroAnnoncé"),
                        QStringLiteral("Numéro annoncé"));
    // Two characters are enough for 90, yet 0, 95 or letters still fit, so fn_Numéro checks the
    // value.
    m_Numéro->setMaxLength(2);
    m_Numéro->setToolTip(
        QStringLiteral("Tapez le numéro puis Entrée pour le marquer ; Suppr annule ce numéro, ou le dernier."));
    m_Numéro->installEventFilter(this);
    titre->setBuddy(m_Numéro);
    m_Annuler = fn_Bouton(m_PièceNuméro, QStringLiteral("Btn_AnnulerNuméro"), QStringLiteral("&Annuler un numéro"));
    m_Annuler->setToolTip(QStringLiteral("Annule le numéro tapé, ou le dernier numéro marqué quand aucun n'est tapé."));
    connect(m_Annuler, &QPushButton::clicked, this, [this] { Appelle(àLAnnulation); });
    numéro->addWidget(titre, 0, 0);
    numéro->addWidget(m_Numéro, 0, 1);
    numéro->addWidget(m_Annuler, 1, 0, 1, 2);
    // The room starts as for a computer draw until Règle_Mode is called.
    m_PièceNuméro->hide();
}

void PièceTirage::Appelle(const std::function<void()>& rappel) {
    // Calling an empty std::function would throw std::bad_function_call.
    if (rappel) rappel();
}

void PièceTirage::Règle_Mode(bool ordinateur) {
    m_Tirer->setVisible(ordinateur);
    m_PièceNuméro->setVisible(!ordinateur);
}

void PièceTirage::Permets_Tirage(bool oui) { m_Tirer->setEnabled(oui); }

void PièceTirage::Donne_Focus(bool ordinateur) {
    if (ordinateur)
        m_Tirer->setFocus(Qt::OtherFocusReason);
    else
        m_Numéro->setFocus(Qt::OtherFocusReason);
}

void PièceTirage::Retiens_Focus() {
    // To be called before the button is disabled: Qt moves the focus off a disabled control, and
    // this test would then find another.
    if (window()->focusWidget() != m_Tirer) return;
    m_FocusÀRendre = true;
    m_Tirer->clearFocus();
}

void PièceTirage::Rends_Focus() {
    // The flag survives while the button cannot take the focus, so a later call can still give it
    // back.
    if (!m_FocusÀRendre || !m_Tirer->isEnabled() || !m_Tirer->isVisible()) return;
    m_FocusÀRendre = false;
    // Unless the operator went to another control meanwhile.
    const QWidget* focus = window()->focusWidget();
    if (!focus || focus == m_Tirer) m_Tirer->setFocus(Qt::OtherFocusReason);
}

void PièceTirage::Tire_SiPermis() {
    // click() ignores a disabled button but works on a hidden one, hence the test of visibility,
    // which rules out the manual mode.
    if (m_Tirer->isVisible() && m_Tirer->isEnabled()) m_Tirer->click();
}

bool PièceTirage::fn_NuméroAuFocus(const QWidget* focus) const { return focus == m_Numéro && m_Numéro->isVisible(); }

// An empty field gives 0, which is outside the valid range; " 7" gives 7; "95" or "a" shows the
// message and gives nullopt, so the caller has nothing more to say.
std::optional<int> PièceTirage::fn_Numéro() {
    const QString texte = m_Numéro->text().trimmed();
    if (texte.isEmpty()) return 0;
    bool ok = false;
    const int n = texte.toInt(&ok);
    if (ok && n >= 1 && n <= 90) return n;
    fn_DisSurConsole(this, QStringLiteral("Quinola"),
                     QStringLiteral("Tapez un numéro de 1 à 90 (« ") + texte + QStringLiteral(" » n'en est pas un)."),
                     Icône::Avertissement);
    m_Numéro->selectAll();
    return std::nullopt;
}

void PièceTirage::Choisis_Numéro() { m_Numéro->selectAll(); }

void PièceTirage::Vide_Numéro() { m_Numéro->clear(); }

void PièceTirage::Donne_FocusNuméro() { m_Numéro->setFocus(Qt::OtherFocusReason); }

QWidget* PièceTirage::fn_DernierContrôle() const { return m_Apparence; }

bool PièceTirage::eventFilter(QObject* objet, QEvent* évènement) {
    // With nothing selected, Delete at the end of the text would erase nothing, so there it
    // cancels: in 42, the cursor after the 2 cancels, while before the 4 it erases that figure. An
    // empty field cancels too.
    if (objet == m_Numéro && évènement->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(évènement)->key() == Qt::Key_Delete &&
        m_Numéro->cursorPosition() == m_Numéro->text().size()) {
        Appelle(àLAnnulation);
        return true;
    }
    return QWidget::eventFilter(objet, évènement);
}
