/*
 * Lets the user set the look and sound options of the board in a modal window with a live preview.
 * The constructor builds the widgets, wires them, then fills them from the settings script, which
 * it keeps in m_Lu. Colour and picture changes touch only the members and the preview until
 * Enregistre gathers the widgets into an Apparence, saves it and has the board read it again. The
 * global G_Transfert carries values between windows: a colour to and from GestionApparence, then
 * the grid direction handed to the caller of fn_OuvreApparence.
 */
#include "board/Aspect.h"

#include "board/ConsoleJeu.h"
#include "board/GestionApparence.h"
#include "board/TableauPublic.h"
#include "board/couleurs_qt.h"
#include "common/controles.h"
#include "common/fichiers.h"
#include "common/installation.h"
#include "common/messages.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int k_LargeurAperçu = 208;
constexpr int k_HauteurAperçu = 160;

}  // namespace

Aspect::Aspect(TableauPublic* tableau, QWidget* parent) : QDialog(parent), m_Tableau(tableau) {
    setObjectName(QStringLiteral("Aspect"));
    setWindowTitle(QStringLiteral("Quinola - Aspect du tableau"));
    setModal(true);

    // Comes before Construis_Gauche, which puts Support_fond into its layout.
    Construis_Aperçu();
    QVBoxLayout* gauche = Construis_Gauche();
    QVBoxLayout* droite = Construis_Options();
    Btn_Ok = fn_BoutonSansDéfaut(this, QStringLiteral("Btn_Ok"), QStringLiteral("&Ok"));
    Btn_Ok->setDefault(true);
    Btn_Annuler = fn_BoutonSansDéfaut(this, QStringLiteral("Btn_Annuler"), QStringLiteral("&Annuler"));

    // Arrangement: preview and picture on the left, options on the right, buttons at the bottom.
    auto* haut = new QHBoxLayout;
    haut->addLayout(gauche, 0);
    haut->addSpacing(16);
    haut->addLayout(droite, 1);
    auto* bas = new QHBoxLayout;
    bas->addStretch();
    bas->addWidget(Btn_Ok);
    bas->addWidget(Btn_Annuler);
    auto* tout = new QVBoxLayout(this);
    tout->addLayout(haut);
    tout->addLayout(bas);

    // A toggled signal comes only when a box changes state, so a box loaded with the state it
    // already has would leave its dependent field as it was. The two setEnabled calls after
    // loading cover that case.
    connect(Coche_Alternance, &QCheckBox::toggled, Saisie_Temps, &QWidget::setEnabled);
    connect(Coche_Lecture, &QCheckBox::toggled, Coche_mp3, &QWidget::setEnabled);
    // Connected before the list is filled, so the selection made by pointe during loading already
    // shows the picture in the preview.
    connect(Liste_images, &QListWidget::currentRowChanged, this, [this] { Choisis_Image(); });
    connect(Btn_CouleurFond, &QPushButton::clicked, this, [this] { Choisis_Couleur(true); });
    connect(Btn_CouleurPolice, &QPushButton::clicked, this, [this] { Choisis_Couleur(false); });
    connect(Btn_Ok, &QPushButton::clicked, this, &Aspect::Enregistre);
    connect(Btn_Annuler, &QPushButton::clicked, this, &QDialog::reject);

    // Load.
    Charge_ListeImages();
    // The sound for number 1 stands for its whole set. With only 01.mp3 present, both boxes show;
    // with only 01.wav, just Coche_Lecture; with neither, none. A hidden box keeps its loaded
    // state, and Enregistre writes it back unchanged.
    const bool wav = fn_FichierExiste(fn_FichierÀLire(G_CheminSons + QStringLiteral("01.wav")));
    const bool mp3 = fn_FichierExiste(fn_FichierÀLire(G_CheminSons + QStringLiteral("01.mp3")));
    Coche_Lecture->setVisible(wav || mp3);
    Coche_mp3->setVisible(mp3);
    // Kept as read, because Enregistre builds the new script from it and not from a fresh reading.
    m_Lu = fn_ChargeApparence();
    const Apparence a = fn_LisApparence(m_Lu);
    m_Fond = a.fond;
    m_Police = a.police;
    Coche_Alternance->setChecked(a.alternance);
    Coche_Suspens->setChecked(a.suspens);
    Coche_Lecture->setChecked(a.lecture);
    Coche_Historique->setChecked(a.historique);
    Coche_mp3->setChecked(a.mp3);
    Coche_Avert_Carton->setChecked(a.avertCarton);
    Coche_mp3->setEnabled(Coche_Lecture->isChecked());
    Saisie_Temps->setEnabled(Coche_Alternance->isChecked());
    Saisie_Temps->setText(a.durée);
    Option_horizontal[a.horizontalTexte ? 1 : 0]->setChecked(true);
    pointe(Liste_images, a.image);
    Montre_Aperçu();
    // Comes last: the layout leaves hidden boxes out of its size hint, so their visibility must be
    // settled before the size is frozen.
    setFixedSize(sizeHint());
}

// The counter as the board shows it: the picture, the digits and their shadow, in the preview frame.
void Aspect::Construis_Aperçu() {
    Support_fond = new QWidget(this);
    fn_Nommé(Support_fond, QStringLiteral("Support_fond"), QStringLiteral("Aperçu"));
    // 20 pixels of background show on each side of the counter: the frame is 248 by 200 around 208
    // by 160.
    Support_fond->setFixedSize(k_LargeurAperçu + 40, k_HauteurAperçu + 40);
    Support_Compteur = new QWidget(Support_fond);
    fn_Nommé(Support_Compteur, QStringLiteral("Support_Compteur"), QStringLiteral("Compteur"));
    Support_Compteur->setGeometry(20, 20, k_LargeurAperçu, k_HauteurAperçu);
    ImageCompteur = new QLabel(Support_Compteur);
    fn_Nommé(ImageCompteur, QStringLiteral("ImageCompteur"), QStringLiteral("Image du compteur"));
    ImageCompteur->setScaledContents(true);
    // Created before Etiq_Chiffres, since later siblings are stacked above earlier ones: the
    // digits must cover their shadow.
    Etiq_ChiffresOmbre = new QLabel(QStringLiteral("99"), Support_Compteur);
    fn_Nommé(Etiq_ChiffresOmbre, QStringLiteral("Etiq_ChiffresOmbre"), QStringLiteral("Ombre du numéro"));
    Etiq_Chiffres = new QLabel(QStringLiteral("99"), Support_Compteur);
    fn_Nommé(Etiq_Chiffres, QStringLiteral("Etiq_Chiffres"), QStringLiteral("Numéro"));
    // The digits fill the counter; their shadow is moved by a fortieth of their height; the font size
    // in points is their height in twips / 22.
    Etiq_Chiffres->setGeometry(0, 0, k_LargeurAperçu, k_HauteurAperçu);
    // 160 / 40 gives a shift of 4 pixels, to the right and down.
    const int décalage = qRound(k_HauteurAperçu / 40.0);
    Etiq_ChiffresOmbre->setGeometry(décalage, décalage, k_LargeurAperçu, k_HauteurAperçu);
    // There are 1 440 twips to an inch. At 96 dots per inch, 160 pixels make 2 400 twips, and 2
    // 400 / 22 gives a font of about 109 points. An unusable resolution counts as 96, which avoids
    // a division by zero.
    const double twips = k_HauteurAperçu * 1440.0 / (logicalDpiY() > 0 ? logicalDpiY() : 96);
    QFont police(QStringLiteral("Liberation Sans"));
    police.setBold(true);
    police.setPointSizeF(twips / 22);
    for (QLabel* l : {Etiq_ChiffresOmbre, Etiq_Chiffres}) {
        l->setFont(police);
        l->setAlignment(Qt::AlignCenter);
        l->setAttribute(Qt::WA_TranslucentBackground);
    }
    // The shadow stays black whatever the chosen colours; Montre_Aperçu recolours only the digits.
    Règle_Texte(Etiq_ChiffresOmbre, Qt::black);
    ImageCompteur->setGeometry(0, 0, k_LargeurAperçu, k_HauteurAperçu);
    ImageCompteur->lower();
}

// The preview, the two colour buttons and the pictures of the resources folder.
QVBoxLayout* Aspect::Construis_Gauche() {
    Btn_CouleurFond = fn_BoutonSansDéfaut(this, QStringLiteral("Btn_CouleurFond"), QStringLiteral("Couleur du fond"));
    Btn_CouleurPolice =
        fn_BoutonSansDéfaut(this, QStringLiteral("Btn_CouleurPolice"), QStringLiteral("Couleur de la police"));

    auto* titreImages = new QLabel(
        QStringLiteral("Fichier image - facultatif (les images doivent de trouver dans le dossier ressources]"), this);
    fn_Nommé(titreImages, QStringLiteral("Etiq_Images"));
    titreImages->setWordWrap(true);
    Liste_images = new QListWidget(this);
    fn_Nommé(Liste_images, QStringLiteral("Liste_images"), titreImages->text());
    // The list places its items by text, not in the order they are added. Choisis_Image takes row
    // 0 as no picture, so k_AucuneImage has to sort ahead of the file names.
    Liste_images->setSortingEnabled(true);
    Liste_images->setMinimumHeight(90);
    titreImages->setBuddy(Liste_images);

    auto* gauche = new QVBoxLayout;
    gauche->addWidget(Support_fond, 0, Qt::AlignHCenter);
    auto* couleurs = new QHBoxLayout;
    couleurs->addWidget(Btn_CouleurFond);
    couleurs->addWidget(Btn_CouleurPolice);
    gauche->addLayout(couleurs);
    gauche->addWidget(titreImages);
    gauche->addWidget(Liste_images);
    Support_fond->setMinimumWidth(k_LargeurAperçu + 40);
    return gauche;
}

// The display and sound options, top to bottom.
QVBoxLayout* Aspect::Construis_Options() {
    Coche_Alternance =
        fn_Coche(this, QStringLiteral("Coche_Alternance"), QStringLiteral("&Compteur OU grille (alternance)"));
    auto* note = new QLabel(
        QStringLiteral("sinon le compteur ET la grille récapitulative sont affichés l'un à côté de l'autre"), this);
    fn_Nommé(note, QStringLiteral("Etiq_Alternance"));
    note->setWordWrap(true);
    QFont petite = note->font();
    petite.setItalic(true);
    note->setFont(petite);
    // Index 0 is vertical and 1 horizontal, an order that the loading code and Enregistre both
    // rely on. Sharing one parent makes the two buttons exclusive, without a button group.
    Option_horizontal[0] = new QRadioButton(QStringLiteral("Numéros de la grille &Verticaux"), this);
    Option_horizontal[1] = new QRadioButton(QStringLiteral("Numéros de la grille &Horizontaux"), this);
    for (int i = 0; i < 2; ++i) {
        fn_Nommé(Option_horizontal[i], QStringLiteral("Option_horizontal_%1").arg(i),
                 fn_SansEsperluette(Option_horizontal[i]->text()));
    }
    Coche_Suspens = fn_Coche(this, QStringLiteral("Coche_Suspens"), QStringLiteral("Avec défilement &suspens"));
    auto* titreTemps = new QLabel(QStringLiteral("Temps d'affichage du numéro (en ms)"), this);
    Saisie_Temps = new QLineEdit(this);
    fn_Nommé(Saisie_Temps, QStringLiteral("Saisie_Temps"), titreTemps->text());
    Saisie_Temps->setFixedWidth(70);
    titreTemps->setBuddy(Saisie_Temps);
    Coche_Lecture = fn_Coche(this, QStringLiteral("Coche_Lecture"), QStringLiteral("&Lecture du numéro"));
    Coche_mp3 = fn_Coche(this, QStringLiteral("Coche_mp3"), QStringLiteral("mp&3"));
    Coche_Historique =
        fn_Coche(this, QStringLiteral("Coche_Historique"), QStringLiteral("Historique des derniers tirés"));
    Coche_Avert_Carton =
        fn_Coche(this, QStringLiteral("Coche_Avert_Carton"), QStringLiteral("Avertissement carton plein"));

    auto* droite = new QVBoxLayout;
    droite->addWidget(Coche_Alternance);
    droite->addWidget(note);
    droite->addSpacing(6);
    droite->addWidget(Option_horizontal[0]);
    droite->addWidget(Option_horizontal[1]);
    droite->addSpacing(6);
    droite->addWidget(Coche_Suspens);
    auto* temps = new QHBoxLayout;
    temps->addWidget(titreTemps);
    temps->addWidget(Saisie_Temps);
    temps->addStretch();
    droite->addLayout(temps);
    droite->addSpacing(6);
    auto* lecture = new QHBoxLayout;
    lecture->addWidget(Coche_Lecture);
    lecture->addWidget(Coche_mp3);
    lecture->addStretch();
    droite->addLayout(lecture);
    droite->addWidget(Coche_Historique);
    droite->addWidget(Coche_Avert_Carton);
    droite->addStretch();
    // Gives the word-wrapped note a width to settle on, so that it does not fold into a narrow
    // column when the window takes its size hint.
    note->setMinimumWidth(300);
    return droite;
}

// Offers k_AucuneImage, then the jpg and gif files of the resources folder. Name filters ignore
// case by default, so PHOTO.JPG is listed too. A missing or empty folder leaves only the first
// entry.
void Aspect::Charge_ListeImages() {
    Liste_images->clear();
    Liste_images->addItem(k_AucuneImage);
    const QDir dossier(G_CheminRessources);
    for (const char* motif : {"*.jpg", "*.gif"})
        Liste_images->addItems(dossier.entryList({QString::fromLatin1(motif)}, QDir::Files, QDir::Name));
}

// Selects the row whose text equals `texte` exactly, or row 0 when there is none, as when the
// saved picture has since been removed from the folder. Saving after that records the text of row
// 0 instead of the old name. An empty list is left alone.
void Aspect::pointe(QListWidget* liste, const QString& texte) {
    if (liste->count() == 0) return;
    liste->setCurrentRow(0);
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->text() == texte) {
            liste->setCurrentRow(i);
            return;
        }
}

// Clears and hides the picture first, so that each early return leaves the plain background in
// view. The row is -1 when nothing is selected, for instance while the list is being cleared, and
// 0 for no picture. Otherwise the file is loaded and stretched to the counter's 208 by 160,
// whatever its proportions.
void Aspect::Choisis_Image() {
    ImageCompteur->clear();
    ImageCompteur->hide();
    const int i = Liste_images->currentRow();
    if (i <= 0) return;
    const QString chemin = G_CheminRessources + Liste_images->item(i)->text();
    // The file may have gone since the list was filled.
    if (!fn_FichierExiste(chemin)) return;
    ImageCompteur->setPixmap(QPixmap(chemin));
    ImageCompteur->show();
}

// The counter and the frame around it take the same background, so the two look like one surface
// where no picture covers them. Called after loading and after each accepted colour.
void Aspect::Montre_Aperçu() {
    Règle_Fond(Support_Compteur, fn_QColor(m_Fond));
    Règle_Fond(Support_fond, fn_QColor(m_Fond));
    Règle_Texte(Etiq_Chiffres, fn_QColor(m_Police));
}

// Passes the current colour as text in G_Transfert, runs the colour window, then reads the answer
// from the same global. The result of exec is not looked at: an empty G_Transfert is what means no
// change. The reference `c` writes straight into m_Fond or m_Police, but nothing reaches the file
// before Enregistre, so cancelling this window drops the new colour.
void Aspect::Choisis_Couleur(bool fond) {
    Couleur& c = fond ? m_Fond : m_Police;
    G_Transfert = fn_TexteCouleur(c);
    GestionApparence sélecteur(this);
    sélecteur.exec();
    if (G_Transfert.isEmpty()) return;
    c = fn_LisTexteCouleur(G_Transfert);
    Montre_Aperçu();
}

void Aspect::Enregistre() {
    Apparence a;
    a.fond = m_Fond;
    a.police = m_Police;
    a.alternance = Coche_Alternance->isChecked();
    a.suspens = Coche_Suspens->isChecked();
    a.lecture = Coche_Lecture->isChecked();
    a.historique = Coche_Historique->isChecked();
    a.mp3 = Coche_mp3->isChecked();
    // Taken as typed: no check is made here that it is a number.
    a.durée = Saisie_Temps->text();
    a.image = Liste_images->currentItem() ? Liste_images->currentItem()->text() : k_AucuneImage;
    a.avertCarton = Coche_Avert_Carton->isChecked();
    a.horizontalTexte = Option_horizontal[1]->isChecked();
    // From the file as it was read: one changed since by another program is asked about, not overwritten.
    const Script script = fn_ÉcrisApparence(m_Lu, a);
    QString erreur;
    if (!Sauve_Script(fn_FichierApparence(), script, &erreur)) {
        // Nothing is handed back and the window stays open: the settings are not lost.
        fn_Message(windowTitle(), erreur, Icône::Erreur);
        return;
    }
    // Set only once the save has succeeded, replacing whatever colour text Choisis_Couleur left in
    // the global.
    G_Transfert = a.horizontalTexte ? QStringLiteral("H") : QStringLiteral("V");
    // The board rereads its settings, so this has to follow the save. The window can also be
    // opened without a board.
    if (m_Tableau) m_Tableau->Relis_Apparence();
    accept();
}

// Blocks until the window closes, then returns "H" or "V" for the saved grid direction, or an
// empty string when it was cancelled. The exec result is tested first because G_Transfert may
// still hold a colour from a cancelled session.
QString fn_OuvreApparence(TableauPublic* tableau, QWidget* parent) {
    Aspect fenêtre(tableau, parent);
    if (fenêtre.exec() != QDialog::Accepted) return {};
    return G_Transfert;
}
