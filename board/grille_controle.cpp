#include "board/grille_controle.h"

#include "board/code_qr.h"
#include "board/couleurs_qt.h"
#include "board/son.h"
#include "board/son_qt.h"
#include "cards/Carton.h"
#include "common/controles.h"
#include "common/installation.h"
#include "common/messages.h"
#include "common/pile_fenetres.h"
#include "common/routines.h"
#include "common/texte.h"
#include "common/zone_travail.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cmath>
#include <utility>

namespace {

const QString k_Arial = QStringLiteral("Liberation Sans");
const QString k_Courier = QStringLiteral("Liberation Mono");

// The board's labels show plain text and never take the focus.
QLabel* fn_ÉtiquetteTableau(QWidget* parent, const QString& nom, const QString& accessible) {
    auto* l = fn_Étiquette(parent, nom, QString(), accessible);
    l->setTextFormat(Qt::PlainText);
    l->setFocusPolicy(Qt::NoFocus);
    return l;
}

QFont fn_Police(const QString& famille, double points, bool gras) {
    QFont f(famille);
    f.setPointSizeF(std::max(points, 1.0));
    f.setBold(gras);
    return f;
}

}  // namespace

grille_controle::grille_controle(ConsoleJeu* console, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      m_Console(console) {
    Installe_SonQtSiAucun();
    setObjectName(QStringLiteral("grille_controle"));
    setAccessibleName(QStringLiteral("Tableau d'affichage"));
    setWindowTitle(QStringLiteral("Quinola - Tableau d'affichage"));
    Règle_Fond(this, Qt::white);
    // The operator works in the console: the board comes into view without taking the keyboard.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // It chooses its own screen and place (full screen in the hall, beside the console).
    setProperty("placéeParElleMême", true);

    // Every room is placed by Dispose_Affichage from the board's size and settings.
    Construis_LigneHaut();
    Construis_Compteur();
    Construis_Grille();
    Construis_Carton();
    Construis_Derniers();
    Construis_CodeQR();
    Construis_BoutonTirer();
    Construis_Minuteries();

    // Load: the association label kept as the tag of the top line, the layout, empty numbers.
    m_LibelléAssoc = fn_LibelléAssociation();
    Affiche(Etiq_Assoc, m_LibelléAssoc);
    resize(960, 540);
    ChargeParamètres();
    Affiche_Numéros(false);
    Suis_Écrans();
}

// The top line: the association's name, or the comment that takes its place.
void grille_controle::Construis_LigneHaut() {
    Etiq_Assoc = fn_ÉtiquetteTableau(this, QStringLiteral("Etiq_Assoc"), QStringLiteral("Association"));
    Etiq_Commentaire = fn_ÉtiquetteTableau(this, QStringLiteral("Etiq_Commentaire"), QStringLiteral("Commentaire"));
    Etiq_Commentaire->setAlignment(Qt::AlignCenter);
}

// The counter: its picture, the number drawn and its shadow.
void grille_controle::Construis_Compteur() {
    Support_Compteur = new QWidget(this);
    fn_Nommé(Support_Compteur, QStringLiteral("Support_Compteur"), QStringLiteral("Compteur"));
    Image_Compteur =
        fn_ÉtiquetteTableau(Support_Compteur, QStringLiteral("Image_Compteur"), QStringLiteral("Image du compteur"));
    Image_Compteur->setScaledContents(true);
    Etiq_ChiffresOmbre =
        fn_ÉtiquetteTableau(Support_Compteur, QStringLiteral("Etiq_ChiffresOmbre"), QStringLiteral("Ombre du numéro"));
    Etiq_Chiffres =
        fn_ÉtiquetteTableau(Support_Compteur, QStringLiteral("Etiq_Chiffres"), QStringLiteral("Numéro tiré"));
    for (QLabel* l : {Etiq_ChiffresOmbre, Etiq_Chiffres}) l->setAlignment(Qt::AlignCenter);
    Règle_Texte(Etiq_ChiffresOmbre, Qt::black);
    Règle_Texte(Etiq_Chiffres, Qt::yellow);
}

// The grid of the 90 numbers, one cell per number.
void grille_controle::Construis_Grille() {
    Support_Grille = new QWidget(this);
    fn_Nommé(Support_Grille, QStringLiteral("Support_Grille"), QStringLiteral("Grille des numéros"));
    Règle_Fond(Support_Grille, QColor(0, 128, 128));
    for (int n = 1; n <= 90; ++n) {
        QLabel* c = fn_ÉtiquetteTableau(Support_Grille, QStringLiteral("cellule_%1").arg(n), QString::number(n));
        c->setAlignment(Qt::AlignCenter);
        c->setText(QString::number(n));
        Règle_Fond(c, Qt::white);
        Règle_Texte(c, Qt::black);
        c->installEventFilter(this);
        cellule[n] = c;
    }
}

// The winning card, hidden until the console shows one: its frame and its 27 cells.
void grille_controle::Construis_Carton() {
    Support_Carton = new QFrame(this);
    fn_Nommé(Support_Carton, QStringLiteral("Support_Carton"), QStringLiteral("Carte gagnante"));
    Support_Carton->setFrameShape(QFrame::NoFrame);
    Règle_Fond(Support_Carton, Qt::white);
    Cadre = new QFrame(Support_Carton);
    fn_Nommé(Cadre, QStringLiteral("Cadre"), QStringLiteral("Cadre de la carte"));
    Cadre->setFrameShape(QFrame::Box);
    Cadre->setLineWidth(2);
    for (int k = 1; k <= 27; ++k) {
        QLabel* c = fn_ÉtiquetteTableau(Support_Carton, QStringLiteral("etiqu_case_%1").arg(k),
                                        QStringLiteral("Case %1").arg(k));
        c->setAlignment(Qt::AlignCenter);
        Règle_Fond(c, QColor(192, 192, 192));
        Règle_Texte(c, Qt::black);
        etiqu_case[k] = c;
    }
    Support_Carton->hide();
}

// The line of the last ten numbers.
void grille_controle::Construis_Derniers() {
    Etiq_Derniers = fn_ÉtiquetteTableau(this, QStringLiteral("Etiq_Derniers"), QStringLiteral("Derniers numéros"));
}

// The phones' QR code and its address under it, hidden until the console hands an address.
void grille_controle::Construis_CodeQR() {
    Image_CodeQR = fn_ÉtiquetteTableau(this, QStringLiteral("Image_CodeQR"),
                                       QStringLiteral("Code QR pour suivre le tirage sur un téléphone"));
    Etiq_AdresseQR = fn_ÉtiquetteTableau(this, QStringLiteral("Etiq_AdresseQR"),
                                         QStringLiteral("Adresse pour suivre le tirage sur un téléphone"));
    Etiq_AdresseQR->setAlignment(Qt::AlignCenter);
    for (QLabel* l : {Image_CodeQR, Etiq_AdresseQR}) {
        Règle_Fond(l, Qt::white);  // black on white whatever the board's colours, as readers need
        Règle_Texte(l, Qt::black);
        l->hide();
    }
}

// The board's own draw button, shown in a computer draw; it never takes the keyboard.
void grille_controle::Construis_BoutonTirer() {
    btn_tirer = new QPushButton(QStringLiteral("&Tirage"), this);
    fn_Nommé(btn_tirer, QStringLiteral("btn_tirer"), QStringLiteral("Tirage"));
    btn_tirer->setFocusPolicy(Qt::NoFocus);
    connect(btn_tirer, &QPushButton::clicked, this, [this] {
        if (m_Console) m_Console->Tirage();
    });
}

// The two timers: scrolling of the counter, end of the display time.
void grille_controle::Construis_Minuteries() {
    minuterie = new QTimer(this);
    minuterie->setObjectName(QStringLiteral("minuterie"));
    minuterie->setInterval(100);
    connect(minuterie, &QTimer::timeout, this, &grille_controle::minuterie_Timer);
    minuterie2 = new QTimer(this);
    minuterie2->setObjectName(QStringLiteral("minuterie2"));
    minuterie2->setInterval(k_DuréeParDéfaut);
    connect(minuterie2, &QTimer::timeout, this, &grille_controle::minuterie2_Timer);
}

// Screens come and go in the hall (a projector's cable, a screen switched off): looked at once Qt has
// settled the new set of screens.
void grille_controle::Suis_Écrans() {
    const auto vérifie = [this] { QTimer::singleShot(0, this, &grille_controle::Vérifie_Écrans); };
    const auto suisÉcran = [this, vérifie](QScreen* é) { connect(é, &QScreen::geometryChanged, this, vérifie); };
    for (QScreen* é : QGuiApplication::screens()) suisÉcran(é);
    connect(qApp, &QGuiApplication::screenAdded, this, [vérifie, suisÉcran](QScreen* é) {
        suisÉcran(é);
        vérifie();
    });
    connect(qApp, &QGuiApplication::screenRemoved, this, vérifie);
}

grille_controle::~grille_controle() {
    if (m_Question) G_Messages().Retire(m_Question);
}

double grille_controle::fn_PppX() const { return logicalDpiX() > 0 ? logicalDpiX() : 96; }
double grille_controle::fn_PppY() const { return logicalDpiY() > 0 ? logicalDpiY() : 96; }

QSize grille_controle::fn_Twips(QSize p) const {
    return QSize(fn_PixelsEnTwips(p.width(), fn_PppX()), fn_PixelsEnTwips(p.height(), fn_PppY()));
}

QRect grille_controle::fn_Pixels(const QRect& t) const { return fn_RectEnPixels(t, fn_PppX(), fn_PppY()); }

QSize grille_controle::fn_MesureTwips(QLabel* étiquette, double points) const {
    étiquette->setFont(fn_Police(étiquette->font().family(), points, étiquette->font().bold()));
    return fn_Twips(étiquette->sizeHint());
}

// ---------------------------------------------------------------------------------------------------
// Settings

void grille_controle::ChargeParamètres() { Applique_Réglages(true); }

void grille_controle::Relis_Apparence() { Applique_SiChangé(); }

void grille_controle::Applique_SiChangé() {
    // The board is laid out again only when the file changed, so that a card being shown stays on
    // screen when the appearance window was cancelled or the operator clicks on the board.
    const Script avant = m_Script;
    Applique_Réglages(false);
    if (m_Script != avant) Dispose_Affichage();
}

void grille_controle::Applique_Réglages(bool disposer) {
    m_Script = fn_ChargeApparence();
    m_Réglages = fn_LisApparence(m_Script);
    minuterie2->setInterval(fn_DuréeAffichage(m_Réglages.durée));
    const QColor fond = fn_QColor(m_Réglages.fond);
    Règle_Fond(this, fond);
    Règle_Fond(Support_Compteur, fond);
    const QString image = fn_CheminImageCompteur(m_Réglages.image);
    const QPixmap pixmap = image.isEmpty() ? QPixmap() : QPixmap(image);
    Image_Compteur->setPixmap(pixmap);
    Image_Compteur->setVisible(!pixmap.isNull());
    Règle_Texte(Etiq_Chiffres, fn_QColor(m_Réglages.police));
    const QColor texte = fn_CouleurTexteSur(m_Réglages.fond);
    Règle_Texte(Etiq_Assoc, texte);
    Règle_Texte(Etiq_Derniers, texte);
    Règle_Texte(Etiq_Commentaire, texte);
    if (disposer) Dispose_Affichage();
}

// ---------------------------------------------------------------------------------------------------
// Layout

void grille_controle::Dispose_Affichage() {
    if (m_EnDisposition) return;
    m_EnDisposition = true;
    Montre_Carton(false);  // the card and its line

    const Qt::WindowStates état = windowState();
    if (!(état & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) {
        // The room on its screen, without the window's frame: a board switched to 4:3 stays on screen.
        const QScreen* écran = screen();
        const int place = écran ? fn_ZoneDeTravail(écran).height() - (frameGeometry().height() - height()) : 0;
        const QSize voulue = fn_TailleFenêtre(fn_Twips(size()), m_Réglages.alternance,
                                              place > 0 ? fn_PixelsEnTwips(place, fn_PppY()) : 0);
        const QSize pixels(fn_TwipsEnPixels(voulue.width(), fn_PppX()), fn_TwipsEnPixels(voulue.height(), fn_PppY()));
        if (pixels != size()) resize(pixels);
    }

    EntréesDisposition e;
    e.intérieur = fn_Twips(size());
    e.alternance = m_Réglages.alternance;
    e.historique = m_Réglages.historique;
    e.horizontal = m_Réglages.horizontal;
    e.tirageOrdinateur = fn_TirageOrdinateur();
    e.numéroEnVue = m_NuméroEnVue;
    btn_tirer->setFont(QFont(k_Arial, 12, QFont::Bold));
    e.bouton = fn_Twips(btn_tirer->sizeHint().expandedTo(QSize(110, 36)));
    Etiq_Assoc->setFont(fn_Police(k_Arial, 40, true));
    e.mesureAssoc = [this](double p) { return fn_MesureTwips(Etiq_Assoc, p); };
    e.mesureDerniers = [this](double p) {
        // A full line of ten numbers, each followed by a blank.
        QLabel essai;
        essai.setFont(fn_Police(k_Courier, p, true));
        essai.setText(QStringLiteral("00 ").repeated(10));
        return fn_Twips(essai.sizeHint());
    };
    m_Disposition = fn_Disposition(e);
    const Disposition& d = m_Disposition;

    Support_Compteur->setGeometry(fn_Pixels(d.compteur));
    Support_Grille->setGeometry(fn_Pixels(d.grille));
    Support_Compteur->setVisible(d.compteurVisible);
    Support_Grille->setVisible(d.grilleVisible);
    Support_Grille->raise();

    Image_Compteur->setGeometry(QRect(QPoint(0, 0), Support_Compteur->size()));
    Etiq_Chiffres->setGeometry(fn_Pixels(d.chiffres));
    Etiq_ChiffresOmbre->setGeometry(fn_Pixels(d.ombre));
    Etiq_ChiffresOmbre->setFont(fn_Police(k_Arial, d.policeChiffres, true));
    Etiq_Chiffres->setFont(fn_Police(k_Arial, d.policeChiffres, true));

    const QFont policeCellules = fn_Police(k_Arial, d.policeCellules, false);
    for (int n = 1; n <= 90; ++n) {
        cellule[n]->setGeometry(fn_Pixels(d.cellules[n]));
        cellule[n]->setText(QString::number(n));
        cellule[n]->setFont(policeCellules);
        cellule[n]->setEnabled(true);
    }

    Etiq_Assoc->setFont(fn_Police(k_Arial, d.policeAssoc, true));
    Etiq_Assoc->setGeometry(fn_Pixels(d.assoc));
    Etiq_Assoc->show();
    Etiq_Commentaire->setFont(Etiq_Assoc->font());
    Etiq_Commentaire->setGeometry(fn_Pixels(d.commentaire));

    btn_tirer->setVisible(d.boutonVisible);
    btn_tirer->setGeometry(fn_Pixels(d.bouton));
    btn_tirer->raise();

    Etiq_Derniers->setVisible(d.derniersVisible);
    Etiq_Derniers->setFont(fn_Police(k_Courier, d.policeDerniers, true));
    Etiq_Derniers->setGeometry(fn_Pixels(d.derniers));
    m_LargeurDerniers = e.mesureDerniers(d.policeDerniers).width();
    Place_CodeQR();
    m_EnDisposition = false;
}

void grille_controle::Montre_CodeQR(const QString& adresse) {
    m_AdresseQR = adresse;
    Place_CodeQR();
}

// In the corner that leaves the number, the grid, the last numbers and the draw button in view. The
// code is encoded once per address, placed again only when the board or what it avoids changed, and
// drawn again only when its place changed: a draw that leaves it where it was costs nothing more.
void grille_controle::Place_CodeQR() {
    if (m_AdresseQR != m_AdresseEncodée) {
        m_MatriceQR = m_AdresseQR.isEmpty() ? MatriceQR() : fn_MatriceQR(m_AdresseQR.toUtf8());
        m_AdresseEncodée = m_AdresseQR;
        m_CodeDessiné = QRect();
    }
    if (m_MatriceQR.côté == 0) {
        Image_CodeQR->hide();
        Etiq_AdresseQR->hide();
        m_CodeDessiné = QRect();
        return;
    }
    const Disposition& d = m_Disposition;
    // Before the first number of a game (the organiser shows the code between games) the counter is
    // empty and the code may take its room; from the first draw on it leaves the number in view.
    const QRect assoc = Etiq_Assoc->geometry();
    std::vector<QRect> évités{
        d.grille, QRect(fn_PixelsEnTwips(assoc.x(), fn_PppX()), fn_PixelsEnTwips(assoc.y(), fn_PppY()),
                        fn_PixelsEnTwips(assoc.width(), fn_PppX()), fn_PixelsEnTwips(assoc.height(), fn_PppY()))};
    if (m_Console && !m_Console->fn_NumérosTirés().isEmpty())
        évités.push_back(d.chiffres.translated(d.compteur.topLeft()));
    if (d.derniersVisible) évités.push_back(QRect(d.derniers.topLeft(), QSize(m_LargeurDerniers, d.derniers.height())));
    if (d.boutonVisible) évités.push_back(d.bouton);
    // The search of a place is the costly part: done again only when the board or what it avoids moved.
    const QSize intérieur = fn_Twips(size());
    if (intérieur != m_IntérieurQR || évités != m_ÉvitésQR) {
        m_PlaceQR = fn_PlaceCodeQR(intérieur, évités);
        m_IntérieurQR = intérieur;
        m_ÉvitésQR = std::move(évités);
    }
    const PlaceCodeQR& place = m_PlaceQR;
    const QRect code = fn_Pixels(place.code);
    const int hauteurLigne = std::max(fn_Pixels(place.adresse).height(), 8);
    if (code != m_CodeDessiné || hauteurLigne != m_HauteurLigneQR || Image_CodeQR->isHidden())
        Dessine_CodeQR(code, hauteurLigne);
    for (QLabel* l : {Image_CodeQR, Etiq_AdresseQR}) {
        l->show();
        l->raise();
    }
    if (!Support_Carton->isHidden()) Support_Carton->raise();  // a card on show stays whole
}

void grille_controle::Dessine_CodeQR(const QRect& code, int hauteurLigne) {
    const MatriceQR& m = m_MatriceQR;
    // Whole pixels per module, so that no module is thinner than its neighbours.
    const int modules = m.côté + 2 * k_ZoneCalmeQR;
    const int taille = std::max(1, code.width() / modules) * modules;
    QImage image(modules, modules, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < m.côté; ++y)
        for (int x = 0; x < m.côté; ++x)
            if (m.fn_Noir(x, y)) image.setPixel(x + k_ZoneCalmeQR, y + k_ZoneCalmeQR, qRgb(0, 0, 0));
    Image_CodeQR->setPixmap(
        QPixmap::fromImage(image.scaled(taille, taille, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    Image_CodeQR->setGeometry(code.x(), code.y(), taille, taille);
    // The address as one types it into a browser, as large as the line under the code allows.
    QString texte = m_AdresseQR;
    texte.remove(QStringLiteral("http://"));
    if (texte.endsWith(u'/')) texte.chop(1);
    Affiche(Etiq_AdresseQR, texte);
    const QRect ligne(code.x(), code.y() + taille, taille, hauteurLigne);
    double points = 40;
    Etiq_AdresseQR->setFont(fn_Police(k_Arial, points, true));
    while (points > 4 && (Etiq_AdresseQR->sizeHint().width() > ligne.width() ||
                          Etiq_AdresseQR->sizeHint().height() > ligne.height())) {
        points -= points / 10;
        Etiq_AdresseQR->setFont(fn_Police(k_Arial, points, true));
    }
    Etiq_AdresseQR->setGeometry(ligne);
    m_CodeDessiné = code;
    m_HauteurLigneQR = hauteurLigne;
}

void grille_controle::Place_LigneHaut() {
    const int haut = m_Disposition.compteur.y();
    const int largeur = fn_Twips(size()).width();
    const double police = fn_PoliceAssoc([this](double p) { return fn_MesureTwips(Etiq_Assoc, p); }, haut, largeur);
    const QSize t = fn_MesureTwips(Etiq_Assoc, police);
    Etiq_Assoc->setGeometry(
        fn_Pixels(QRect((largeur - t.width()) / 2, (haut - t.height()) / 2, t.width(), t.height())));
}

void grille_controle::resizeEvent(QResizeEvent* évènement) {
    QWidget::resizeEvent(évènement);
    Dispose_Affichage();
}

// ---------------------------------------------------------------------------------------------------
// Showing and hiding, placement in the hall

// The console's screen: where the operator works.
QScreen* grille_controle::fn_ÉcranConsole() const {
    if (const auto* console = dynamic_cast<const QWidget*>(m_Console); console && console->isVisible())
        return console->screen();
    if (const QWidget* active = QApplication::activeWindow(); active && active != this) return active->screen();
    return QGuiApplication::primaryScreen();
}

// A screen that is not the console's, for the hall; null when there is only one.
QScreen* grille_controle::fn_AutreÉcran() const {
    const QScreen* console = fn_ÉcranConsole();
    for (QScreen* é : QGuiApplication::screens())
        if (é != console) return é;
    return nullptr;
}

// The hall's screen, and whether the board has one: the screen itself is forgotten when it goes.
void grille_controle::Retiens_Salle(QScreen* écran) {
    m_ÉcranSalle = écran;
    m_SalleDonnée = écran != nullptr;
}

// The screen already used or offered is remembered with its place: X may hand a monitor plugged back
// in, or one that was only there for a moment while the screens changed, the same screen object, and
// such a screen is offered as a new one.
void grille_controle::Retiens_Proposé(QScreen* écran) {
    m_ÉcranProposé = écran;
    m_PlaceProposée = écran ? écran->geometry() : QRect();
}
bool grille_controle::fn_DéjàProposé(const QScreen* écran) const {
    return écran && écran == m_ÉcranProposé && écran->geometry() == m_PlaceProposée;
}

// A board on view changes screen unmapped, so that the desktop does not put back the place it had
// before (left full screen, it would restore it over the screen that went).
void grille_controle::Place_PleinÉcran(QScreen* écran) {
    Retiens_Salle(écran);
    m_PleinÉcranChoisi = false;
    const bool visible = isVisible();
    if (visible) hide();
    setWindowState(windowState() & ~Qt::WindowFullScreen);
    if (QWindow* w = windowHandle()) w->setScreen(écran);
    setGeometry(écran->geometry());
    setWindowState(windowState() | Qt::WindowFullScreen);
    if (visible) show();
    Garde_Place(écran->geometry());
}

// A window that the operator places: beside the console when its screen has room for it, otherwise
// behind it.
void grille_controle::Place_EnFenêtre(QScreen* écran) {
    Retiens_Salle(nullptr);
    m_PleinÉcranChoisi = false;
    const bool visible = isVisible();
    if (visible) hide();
    setWindowState(windowState() & ~(Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized));
    if (!écran) {
        if (visible) show();
        return;
    }
    if (QWindow* w = windowHandle()) w->setScreen(écran);
    const QRect libre = fn_ZoneDeTravail(écran);
    QRect place = fn_PlaceSurUnÉcran(libre, m_Réglages.alternance);
    const auto* console = dynamic_cast<const QWidget*>(m_Console);
    if (console && console->isVisible() && console->screen() == écran) {
        const QRect c = console->frameGeometry();
        const int droite = libre.right() - c.right(), gauche = c.left() - libre.left();
        const int minimum = fn_TwipsEnPixels(k_LargeurMinimale, fn_PppX());
        const int côté = std::max(droite, gauche);
        if (côté >= minimum) {
            const QSize taille =
                fn_TailleFenêtre(QSize(fn_PixelsEnTwips(std::min(côté - 16, libre.width()), fn_PppX()), 0),
                                 m_Réglages.alternance, fn_PixelsEnTwips(libre.height() - 40, fn_PppY()));
            const QSize pixels(fn_TwipsEnPixels(taille.width(), fn_PppX()),
                               fn_TwipsEnPixels(taille.height(), fn_PppY()));
            // Room left for the window's frame, which the desktop draws around it.
            const int x = droite >= gauche ? libre.right() + 1 - pixels.width() - 8 : libre.left() + 8;
            place = QRect(QPoint(x, libre.top() + (libre.height() - pixels.height()) / 2), pixels);
        }
    }
    setGeometry(place);
    if (visible) show();
    Garde_Place(place);
}

// The desktop may still be busy with the state the board had (leaving full screen, a screen that went):
// a little later, a board that did not land where it was put is put there again.
void grille_controle::Garde_Place(const QRect& place) {
    m_PlaceVoulue = place;
    for (const int délai : {300, 1000, 2500})
        QTimer::singleShot(délai, this, [this, place] {
            if (m_PlaceVoulue != place || isHidden()) return;
            const bool plein = m_ÉcranSalle && place == m_ÉcranSalle->geometry();
            if (plein) {
                if (isFullScreen() && geometry() == place) return;
                setGeometry(place);
                setWindowState(windowState() | Qt::WindowFullScreen);
                return;
            }
            bool dedans = false;
            for (const QScreen* é : QGuiApplication::screens())
                if (é->geometry().contains(frameGeometry())) dedans = true;
            if (dedans && !isFullScreen()) return;
            setWindowState(windowState() & ~Qt::WindowFullScreen);
            setGeometry(place);
        });
}

void grille_controle::Remets_ConsoleDevant() {
    if (m_ÉcranSalle) return;
    if (auto* console = dynamic_cast<QWidget*>(m_Console); console && console->isVisible()) {
        m_Devant = false;
        console->raise();
        console->activateWindow();
    }
}

// The desktop raises the console it activates, and the console clicked, over the board; a click on the
// console's button that called the board leaves it in front. The pointer coming onto the console finds
// where the board stands before any click: the console may have been raised by its title bar meanwhile.
void grille_controle::Suis_ÉvènementConsole(QEvent::Type type) {
    switch (type) {
        case QEvent::Enter:
            if (!m_ClicConsole)
                if (const auto devant = fn_AuDessus(this, dynamic_cast<QWidget*>(m_Console))) m_Devant = *devant;
            break;
        case QEvent::FocusIn: m_Devant = false; break;
        case QEvent::MouseButtonPress:
            m_ClicConsole = true;
            m_AppelsAuClic = m_Appels;
            break;
        case QEvent::MouseButtonRelease:
            QTimer::singleShot(0, this, [this, appels = m_AppelsAuClic] {
                m_ClicConsole = false;
                if (m_Appels == appels) m_Devant = false;
            });
            break;
        default: break;
    }
}

// The console's clicks and activation tell when the desktop raises it over the board.
void grille_controle::Suis_Console() {
    auto* console = dynamic_cast<QWidget*>(m_Console);
    QWindow* fenêtre = console ? console->windowHandle() : nullptr;
    if (!fenêtre || fenêtre == m_FenêtreConsole) return;
    if (m_FenêtreConsole) m_FenêtreConsole->removeEventFilter(this);
    m_FenêtreConsole = fenêtre;
    fenêtre->installEventFilter(this);
}

void grille_controle::Place_PremièreFois() {
    if (m_Placé) return;
    m_Placé = true;
    // On two screens the board opens full screen on the one that is not the operator's; on one screen
    // it is a window beside or behind the console.
    Retiens_Proposé(fn_AutreÉcran());
    if (QScreen* salle = m_ÉcranProposé)
        Place_PleinÉcran(salle);
    else
        Place_EnFenêtre(fn_ÉcranConsole());
}

void grille_controle::Affiche_Fenêtre() {
    Place_PremièreFois();
    // The draw mode may have changed since the last layout (the console chooses it before the start).
    btn_tirer->setVisible(fn_TirageOrdinateur());
    show();
    Suis_Console();
}

void grille_controle::Montre() {
    const bool premièreFois = !m_Placé;
    const bool caché = isHidden();
    Affiche_Fenêtre();
    // On the console's screen the board never covers the console by itself.
    if (premièreFois || caché) Remets_ConsoleDevant();
}

// Raised without taking the keyboard: the operator goes on at the console, whose Escape or button hides
// the board again.
void grille_controle::Appelle() {
    Affiche_Fenêtre();
    ++m_Appels;
    m_Devant = true;
    Monte_SansActiver(this);
}

bool grille_controle::fn_EnVue() const {
    if (!isVisible()) return false;
    const auto* console = dynamic_cast<const QWidget*>(m_Console);
    if (!console || !console->isVisible()) return true;
    // Beside the console, or under a corner of it only: the hall sees it.
    const QRect commun = frameGeometry() & console->frameGeometry();
    const auto aire = [](const QRect& r) { return r.isEmpty() ? 0 : qint64(r.width()) * r.height(); };
    if (aire(commun) * 2 <= aire(frameGeometry())) return true;
    if (m_ClicConsole) return m_Devant;
    // The window manager's stack, where it gives it.
    return fn_AuDessus(this, console).value_or(m_Devant);
}

void grille_controle::Vérifie_Écrans() {
    const QList<QScreen*> écrans = QGuiApplication::screens();
    if (!m_Placé) return;
    Retire_QuestionPérimée();
    // The board is left without a screen when its hall screen went (the desktop may already have taken
    // it out of full screen, at the place the screen had), or when it lies mostly outside every screen.
    bool surUnÉcran = false;
    const QPoint milieu = frameGeometry().center();
    for (const QScreen* é : écrans)
        if (é->geometry().contains(milieu)) surUnÉcran = true;
    if ((m_ÉcranSalle.isNull() && isFullScreen() && !m_PleinÉcranChoisi) ||
        (m_SalleDonnée && !écrans.contains(m_ÉcranSalle)) || !surUnÉcran) {
        Place_EnFenêtre(fn_ÉcranConsole());
        Dispose_Affichage();
        if (m_Console)
            m_Console->Signale_Tableau(
                QStringLiteral("L'écran de la salle a été débranché : la grille du public est revenue en fenêtre "
                               "sur cet écran."));
        Remets_ConsoleDevant();
        return;
    }
    // A screen other than the console's, not yet offered: one that was just plugged in. One question at
    // a time: a screen that comes while one is open waits for its answer.
    if (m_ÉcranSalle || m_Question) return;
    QScreen* salle = fn_AutreÉcran();
    if (!salle || fn_DéjàProposé(salle)) return;
    Retiens_Proposé(salle);
    Propose_Écran();
}

// The offered screen, if it is still there as it was offered, and still not the console's.
QScreen* grille_controle::fn_ÉcranOffert() const {
    QScreen* écran = m_ÉcranProposé;
    if (!écran || !QGuiApplication::screens().contains(écran) || écran->geometry() != m_PlaceProposée ||
        écran == fn_ÉcranConsole())
        return nullptr;
    return écran;
}

// The question goes with its screen: one that left (or moved, or the board found its hall by F11
// meanwhile) is no longer asked about.
void grille_controle::Retire_QuestionPérimée() {
    if (!m_Question || (fn_ÉcranOffert() && !m_ÉcranSalle)) return;
    G_Messages().Retire(std::exchange(m_Question, 0));
}

// The operator is asked without holding the console: the screens may change again before the answer.
void grille_controle::Propose_Écran() {
    auto* console = dynamic_cast<QWidget*>(m_Console);
    if (console && !console->isVisible()) console = nullptr;
    if (console) console->activateWindow();
    const QPointer<grille_controle> garde(this);
    m_Question = G_Messages().fn_Pose(console, QStringLiteral("Quinola - Contrôle de la partie"),
                                      QStringLiteral("Un second écran vient d'être branché.") + CRLF +
                                          QStringLiteral("Voulez-vous y afficher la grille du public en plein écran ?"),
                                      Icône::Question, Boutons::OuiNon, [garde](Réponse réponse) {
                                          if (garde) garde->Répond_Écran(réponse);
                                      });
}

void grille_controle::Répond_Écran(Réponse réponse) {
    m_Question = 0;
    if (réponse != Réponse::Oui || m_ÉcranSalle) return;
    // Looked up again now: only the screen that was offered, if it is still there.
    QScreen* salle = fn_ÉcranOffert();
    if (!salle) return;
    Place_PleinÉcran(salle);
    if (m_Console)
        m_Console->Signale_Tableau(QStringLiteral("La grille du public est affichée sur l'écran de la salle."));
}

void grille_controle::Cache() { hide(); }

bool grille_controle::fn_Visible() const { return isVisible(); }

void grille_controle::Ferme() {
    m_Fermeture = true;
    if (m_Question) G_Messages().Retire(std::exchange(m_Question, 0));
    minuterie->stop();
    minuterie2->stop();
    close();
}

void grille_controle::closeEvent(QCloseEvent* évènement) {
    // Closing the board by its title bar only hides it: the console still drives it.
    if (!m_Fermeture) {
        évènement->ignore();
        hide();
        return;
    }
    QWidget::closeEvent(évènement);
}

void grille_controle::Bascule_PleinÉcran() {
    auto* console = dynamic_cast<QWidget*>(m_Console);
    const bool clavierConsole = console && console->isActiveWindow();
    if (isHidden()) Affiche_Fenêtre();
    // The operator's choice from now on: the screens there are now are not offered again.
    m_PlaceVoulue = QRect();
    Retiens_Proposé(fn_AutreÉcran());
    if (isFullScreen()) {
        setWindowState(windowState() & ~Qt::WindowFullScreen);
        Retiens_Salle(nullptr);
        m_PleinÉcranChoisi = false;
    } else {
        setWindowState(windowState() | Qt::WindowFullScreen);
        // Full screen on a screen other than the console's: that one is the hall's. On the console's own,
        // it is the operator's choice, which a later change of the screens does not undo.
        if (screen() != fn_ÉcranConsole())
            Retiens_Salle(screen());
        else
            m_PleinÉcranChoisi = true;
    }
    Appelle();
    // Asked from the console, whose keyboard the desktop gives to the window put full screen: given back,
    // the board is kept in front while the desktop settles.
    if (!clavierConsole) return;
    console->activateWindow();
    Garde_Devant();
}

// The desktop settles the keyboard and the full screen in its own time, and may put the board back under
// the console meanwhile: it is raised again, unless it was called again since or is not there.
void grille_controle::Garde_Devant() {
    const int appel = m_Appels;
    for (const int délai : {100, 400, 1200})
        QTimer::singleShot(délai, this, [this, appel] {
            if (m_Appels != appel || !isVisible() || m_ClicConsole) return;
            if (fn_AuDessus(this, dynamic_cast<QWidget*>(m_Console)).value_or(true)) return;
            m_Devant = true;
            Monte_SansActiver(this);
        });
}

void grille_controle::keyPressEvent(QKeyEvent* évènement) {
    switch (évènement->key()) {
        case Qt::Key_Escape: Cache(); return;
        case Qt::Key_F11: Bascule_PleinÉcran(); return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (btn_tirer->isVisible() && btn_tirer->isEnabled()) btn_tirer->click();
            return;
        default: QWidget::keyPressEvent(évènement);
    }
}

void grille_controle::changeEvent(QEvent* évènement) {
    QWidget::changeEvent(évènement);
    if (évènement->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    m_Devant = true;  // the desktop raises the window it activates
    Applique_SiChangé();
}

void grille_controle::hideEvent(QHideEvent* évènement) {
    m_Devant = false;
    QWidget::hideEvent(évènement);
}

bool grille_controle::eventFilter(QObject* objet, QEvent* évènement) {
    if (objet == m_FenêtreConsole) {
        Suis_ÉvènementConsole(évènement->type());
        return false;
    }
    if (évènement->type() == QEvent::MouseButtonPress) {
        for (int n = 1; n <= 90; ++n)
            if (objet == cellule[n]) {
                const auto bouton = static_cast<QMouseEvent*>(évènement)->button();
                if (m_Console && (bouton == Qt::LeftButton || bouton == Qt::RightButton))
                    m_Console->pointe_cellule_bouton(n, bouton == Qt::LeftButton ? 1 : 2);
                return true;
            }
    }
    return QWidget::eventFilter(objet, évènement);
}

// ---------------------------------------------------------------------------------------------------
// The counter

void grille_controle::Active_Compteur() {
    if (isHidden()) Montre();
    if (!m_AdresseQR.isEmpty()) Place_CodeQR();  // the first number of a game: the code goes to its corner
    // On the hall's screen, in front of whatever else is there, without taking the keyboard; on the
    // console's screen it stays where the operator put it.
    if (m_ÉcranSalle) raise();
    // A draw, a mark or a cancellation puts the grid back in place of the card. The card's line goes
    // with it: left alone it would stand half hidden behind the grid, naming a card no longer shown.
    if (!Support_Carton->isHidden()) Montre_Carton(false);
    Affiche(Etiq_Chiffres, QString());
    Etiq_ChiffresOmbre->clear();
    Support_Compteur->show();
    Support_Compteur->repaint();
    if (m_Réglages.alternance) {
        m_NuméroEnVue = true;
        Support_Grille->hide();
        if (!fn_TirageOrdinateur()) minuterie2->start();
    } else {
        Support_Grille->show();
    }
    minuterie->setInterval(100);
    if (fn_TirageOrdinateur()) {
        btn_tirer->setEnabled(false);
        Suite_Suspens = m_Réglages.suspens ? Fn_SuiteSuspens(G_Transfert) : G_Transfert;
        minuterie->start();
    }
}

void grille_controle::minuterie_Timer() {
    const QString pas = Suite_Suspens.left(2);
    Suite_Suspens.remove(0, 2);
    // A decoy is only shown: a screen reader goes on reading "Numéro tiré" alone until the real number.
    Etiq_Chiffres->setText(pas);
    Etiq_ChiffresOmbre->setText(pas);
    minuterie->setInterval(minuterie->interval() + 20);
    if (Suite_Suspens.size() >= 2) {
        Joue_Tic(false);
        return;
    }
    minuterie->stop();
    Support_Compteur->repaint();
    Joue_Tic(true);
    Actualise_Numéros();
    minuterie2->start();
    if (m_Console) m_Console->Numéro_Révélé();
}

bool grille_controle::fn_NuméroEnDéfilement() const { return minuterie->isActive(); }

void grille_controle::minuterie2_Timer() {
    minuterie2->stop();
    m_NuméroEnVue = false;
    if (m_Réglages.alternance) {
        Support_Compteur->hide();
        Support_Grille->show();
    }
    if (fn_ResteÀTirer()) {
        if (m_Console) m_Console->Active_BoutonTirer(true);
        btn_tirer->setEnabled(true);
    }
}

void grille_controle::Actualise_Numéros() { Affiche_Numéros(true); }

void grille_controle::Affiche_Numéros(bool annoncer) {
    const QList<int> tirés = m_Console ? m_Console->fn_NumérosTirés() : QList<int>();
    const QString dernier = tirés.isEmpty() ? QString() : fn_DeuxChiffres(tirés.first());
    Affiche(Etiq_Chiffres, dernier);
    Etiq_ChiffresOmbre->setText(dernier);
    QString derniers;
    for (int i = 0; i < tirés.size() && i < 10; ++i) derniers += fn_DeuxChiffres(tirés[i]) + u' ';
    Affiche(Etiq_Derniers, derniers);
    Etiq_Derniers->resize(std::max(Etiq_Derniers->width(), Etiq_Derniers->sizeHint().width()), Etiq_Derniers->height());
    Copie_Cellules();
    if (!m_AdresseQR.isEmpty()) Place_CodeQR();
    if (annoncer && m_Réglages.lecture) Annonce(derniers.left(2), m_Réglages.mp3);
}

void grille_controle::Copie_Cellules() {
    if (!m_Console) return;
    for (int n = 1; n <= 90; ++n) {
        Règle_Fond(cellule[n], m_Console->fn_CouleurCellule(n));
        cellule[n]->setToolTip(m_Console->fn_BulleCellule(n));
    }
}

void grille_controle::Vide_Numéros() {
    // A number still scrolling or on display belongs to the game that ended.
    minuterie->stop();
    minuterie2->stop();
    Suite_Suspens.clear();
    m_NuméroEnVue = false;
    Montre_Carton(false);  // the winner of the game that ended
    if (m_Réglages.alternance) Support_Compteur->hide();
    Affiche(Etiq_Chiffres, QString());
    Etiq_ChiffresOmbre->clear();
    Affiche(Etiq_Derniers, QString());
    Copie_Cellules();
    btn_tirer->setEnabled(fn_TirageOrdinateur() && fn_ResteÀTirer());
    if (!m_AdresseQR.isEmpty()) Place_CodeQR();
}

// ---------------------------------------------------------------------------------------------------
// Top lines and the card panel

void grille_controle::Montre_LigneHaut(const QString& texte) {
    Affiche(Etiq_Assoc, texte.isEmpty() ? m_LibelléAssoc : texte);
    Place_LigneHaut();
}

void grille_controle::Montre_Carton(bool montré) {
    if (montré) Appelle();
    if (!montré) {
        if (m_Console) m_Console->Rétablis_BoutonAfficher();
        Support_Carton->hide();
        Support_Grille->show();
        Affiche(Etiq_Commentaire, QString());
        Etiq_Commentaire->hide();
        return;
    }
    const QSize tableau = fn_Twips(size());
    const DispositionCarton c = fn_DispositionCarton(tableau.width(), m_Disposition.grille,
                                                     m_Disposition.commentaire.bottom() + 1, tableau.height());
    Support_Carton->setGeometry(fn_Pixels(c.panneau));
    Cadre->setGeometry(fn_Pixels(c.cadre));
    const QFont police = fn_Police(k_Arial, c.police, true);
    for (int k = 1; k <= 27; ++k) {
        etiqu_case[k]->setGeometry(fn_Pixels(c.cases[k]));
        etiqu_case[k]->setFont(police);
        Affiche(etiqu_case[k], m_Console ? m_Console->fn_TexteCaseCarton(k) : QString());
        Règle_Fond(etiqu_case[k], m_Console ? m_Console->fn_CouleurCaseCarton(k) : QColor(192, 192, 192));
    }
    Support_Grille->hide();
    Support_Carton->show();
    Support_Carton->raise();
    const int carte = m_Console ? m_Console->fn_CarteChoisie() : -1;
    Affiche(Etiq_Commentaire, QStringLiteral("Carte n°") +
                                  (carte >= 0 ? QStringLiteral("%1").arg(carte, 4, 10, QLatin1Char('0')) : QString()));
    Etiq_Commentaire->show();
    Etiq_Commentaire->raise();
}

void grille_controle::Active_BoutonTirer(bool actif) { btn_tirer->setEnabled(actif && fn_ResteÀTirer()); }
