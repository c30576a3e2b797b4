/*
 * Shows the hall's board as a plain window: association line, chosen card, latest number in large
 * figures, last numbers drawn and a draw button. The game state stays in the console, which the
 * board queries at each refresh, keeping no list of its own. A click on the button only asks the
 * console for a draw; the display changes when Active_Compteur or Actualise_Numéros is called. The
 * console is held by reference and must outlive the board.
 */
#include "tests/support/TableauSimple.h"

#include "common/controles.h"
#include "common/installation.h"
#include "common/routines.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// White bold text, centred, at the given size.
QLabel* fn_ÉtiquetteTableau(QWidget* parent, const QString& nom, const QString& accessible, int taille) {
    auto* l = fn_Étiquette(parent, nom, QString(), accessible);
    l->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSize(taille);
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: white;"));
    return l;
}

}  // namespace

TableauSimple::TableauSimple(ConsoleJeu& console, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMaximizeButtonHint),
      m_Console(console) {
    setObjectName(QStringLiteral("grille_controle"));
    setWindowTitle(QStringLiteral("Quinola - Tableau de la salle"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0, 79, 79));
    setPalette(pal);
    resize(800, 450);

    Etiq_Assoc = fn_ÉtiquetteTableau(this, QStringLiteral("Etiq_Assoc"), QStringLiteral("Association"), 24);
    Affiche(Etiq_Assoc, fn_LibelléAssociation());
    Etiq_Commentaire = fn_ÉtiquetteTableau(this, QStringLiteral("Etiq_Commentaire"), QStringLiteral("Carte"), 18);
    Etiq_Chiffres = fn_ÉtiquetteTableau(this, QStringLiteral("Etiq_Chiffres"), QStringLiteral("Numéro tiré"), 96);
    // Replaces the white style set by fn_ÉtiquetteTableau, so it has to come after the label is
    // created.
    Etiq_Chiffres->setStyleSheet(QStringLiteral("color: rgb(255, 255, 139);"));
    Etiq_Derniers = fn_ÉtiquetteTableau(this, QStringLiteral("Etiq_Derniers"), QStringLiteral("Derniers numéros"), 20);
    btn_tirer = new QPushButton(QStringLiteral("&Tirage"), this);
    fn_Nommé(btn_tirer, QStringLiteral("btn_tirer"), QStringLiteral("Tirage"));
    connect(btn_tirer, &QPushButton::clicked, this, [this] { m_Console.Tirage(); });

    auto* disposition = new QVBoxLayout(this);
    disposition->addWidget(Etiq_Assoc);
    disposition->addWidget(Etiq_Commentaire);
    // The stretch factor gives the large number the spare height when the window grows.
    disposition->addWidget(Etiq_Chiffres, 1);
    disposition->addWidget(Etiq_Derniers);
    disposition->addWidget(btn_tirer, 0, Qt::AlignRight);
}

void TableauSimple::Montre() {
    btn_tirer->setVisible(m_Console.fn_TirageOrdinateur());
    show();
    raise();
}

void TableauSimple::Cache() { hide(); }

// The board is brought to the front even when the computer does not draw; the rest is then
// skipped. Otherwise the final refresh has the last word, rewriting the large number from the
// console's list and setting the button again.
void TableauSimple::Active_Compteur() {
    Montre();
    if (!m_Console.fn_TirageOrdinateur()) return;
    // No scrolling here: the number shows at once and the draw buttons come back.
    Affiche(Etiq_Chiffres, G_Transfert);
    m_Console.Active_BoutonTirer(m_Console.fn_ResteÀTirer());
    Actualise_Numéros();
}

// The list is read as newest first: its head is the large number and at most ten are shown. With 7
// then 42, the text is "07 42 " and its first two characters give "07", which is why each number
// is padded to two digits. An empty list clears both labels.
void TableauSimple::Actualise_Numéros() {
    const QList<int> tirés = m_Console.fn_NumérosTirés();
    QString derniers;
    for (int i = 0; i < tirés.size() && i < 10; ++i)
        derniers += QStringLiteral("%1 ").arg(tirés[i], 2, 10, QLatin1Char('0'));
    Affiche(Etiq_Chiffres, tirés.isEmpty() ? QString() : derniers.left(2));
    Affiche(Etiq_Derniers, derniers);
    btn_tirer->setEnabled(m_Console.fn_TirageOrdinateur() && m_Console.fn_ResteÀTirer());
}

void TableauSimple::Montre_Carton(bool montré) {
    if (!montré) {
        Etiq_Commentaire->clear();
        return;
    }
    const int n = m_Console.fn_CarteChoisie();
    // A negative number means that no card is chosen and blanks the label; card 12 shows as "Carte
    // n°0012".
    Etiq_Commentaire->setText(n < 0 ? QString() : QStringLiteral("Carte n°%1").arg(n, 4, 10, QLatin1Char('0')));
}

void TableauSimple::Montre_LigneHaut(const QString& texte) {
    // An empty text brings the association's own label back rather than leaving the line blank.
    Affiche(Etiq_Assoc, texte.isEmpty() ? fn_LibelléAssociation() : texte);
}

void TableauSimple::Ferme() { close(); }

void TableauSimple::Active_BoutonTirer(bool actif) { btn_tirer->setEnabled(actif); }

// Escape only hides the window, so Montre can bring it back as it was; other keys keep their usual
// handling.
void TableauSimple::keyPressEvent(QKeyEvent* évènement) {
    if (évènement->key() == Qt::Key_Escape)
        hide();
    else
        QWidget::keyPressEvent(évènement);
}

// The caller owns the board, but a non-null parent would also delete it as a Qt child. The
// returned pointer must therefore be released while the parent is still alive.
std::unique_ptr<TableauPublic> fn_NouveauTableauSimple(ConsoleJeu& console, QWidget* parent) {
    return std::make_unique<TableauSimple>(console, parent);
}
