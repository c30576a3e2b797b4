// Makes the user guide at build time: the French source text of the project laid out in PDF, with a
// table of contents and pictures of the program's real windows, drawn offscreen with sample data by the
// windows' own code.
//   fabrique_guide <guide source> <program folder> <PDF>
//   fabrique_guide --fenetre <name> <program folder> <PNG>   (one picture, run by the first form)
// Each picture is drawn in a process of its own: a window that cannot be drawn (or hangs) leaves the
// guide without that picture, says so, and the guide is made all the same.
#include "app/guide/fabrique_guide.h"
#include "app/Association.h"
#include "app/loto.h"
#include "board/Aspect.h"
#include "board/GestionApparence.h"
#include "board/grille_controle.h"
#include "cards/Carton.h"
#include "cards/Generer.h"
#include "cards/Retirer_Invendus.h"
#include "cards/Saisie_manuelle.h"
#include "cards/generation.h"
#include "cards/reunir.h"
#include "common/dialogues.h"
#include "common/francais.h"
#include "common/hasard.h"
#include "common/installation.h"
#include "common/lanceur.h"
#include "common/messages.h"
#include "common/routines.h"
#include "common/texte.h"
#include "game/DiffusionInternet.h"
#include "game/grillelot.h"
#include "game/reprise.h"
#include "presale/Importer_Joueurs.h"
#include "presale/ImprimerRecapitulatif.h"
#include "presale/nommer.h"
#include "updater/Depart_MAJ.h"
#include "updater/WebImport.h"
#include "updater/chemins_maj.h"
#include "updater/reglages_maj.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QUrl>
#include <cstdio>
#include <map>
#include <memory>

// A const at namespace scope is local to its file by default; extern makes this one visible to
// other files. It names the sample series that fn_PrépareExemple writes and that the windows then
// select, so both sides must use it.
extern const QString k_Série = QStringLiteral("Kermesse 2026.dat");

// Shows the window and grabs it as an image. The five rounds of event handling come first because
// layout and painting are partly done through posted events, and handling one round may post more
// for the next.
QImage fn_Image(QWidget* fenêtre) {
    fenêtre->show();
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    return fenêtre->grab().toImage();
}

// Makes the entry whose text is exactly the given one current, and returns it. With duplicates the
// first wins; with no match the list is left as it was and null is returned, which callers test
// before choosing a file.
QListWidgetItem* fn_Entrée(QListWidget* liste, const QString& texte) {
    const QList<QListWidgetItem*> trouvés = liste->findItems(texte, Qt::MatchExactly);
    if (trouvés.isEmpty()) return nullptr;
    liste->setCurrentItem(trouvés.first());
    return trouvés.first();
}

namespace {

// Writes to the error output, which fn_Images forwards from each drawing process, so messages from
// both forms of the program reach the same place.
void Dis(const QString& texte) { std::fprintf(stderr, "fabrique_guide: %s\n", qPrintable(texte)); }

// ------------------------------------------------------------------ the windows, with sample data

// Ports that never wait for anybody: questions are answered No, dialogs cancelled, nothing launched.
class MessagesMuets final : public BoîteMessages {
public:
    // A box that offers OK, alone or with Cancel, gets Ok, so the code that opened it goes on; the
    // other button sets get Non.
    Réponse fn_Montre(const QString&, const QString&, Icône, Boutons boutons) override {
        return boutons == Boutons::Ok || boutons == Boutons::OkAnnuler ? Réponse::Ok : Réponse::Non;
    }
};
class LanceurMuet final : public Lanceur {
public:
    int fn_OuvreDocument(const QString&, const ÉchecLancement&) override { return 42; }
    QString fn_ProgrammeAssocié(const QString&) override { return {}; }
    bool fn_OuvreAvecProgramme(const QString&, const QString&, const ÉchecLancement&) override { return true; }
};
class DialoguesMuets final : public Dialogues {
public:
    // An empty path is also what Qt's own file dialogs return when the user cancels.
    QString fn_FichierÀOuvrir(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString fn_FichierÀEnregistrer(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
};

// Copies the files that stand directly in the source folder; subfolders are not entered, since the
// iterator is not asked to recurse. QFile::copy does not overwrite, so a file already in the
// target stays as it is.
void Copie_Dossier(const QString& source, const QString& cible) {
    QDir().mkpath(cible);
    QDirIterator it(source, QDir::Files);
    while (it.hasNext()) {
        it.next();
        QFile::copy(it.filePath(), cible + u'/' + it.fileName());
    }
}

// Set by fn_PrépareExemple and read by fn_MiseÀJour, which needs the folder again to work out the
// updater's paths.
QString g_Dossier;  // the sample program folder
// Kept so that fn_SaisiesPartagées can cut two overlapping files out of the same cards.
QStringList g_Lignes;  // the card lines of the sample series

// A program folder of an association in its season: a series of 240 cards, a few buyers.
bool fn_PrépareExemple(const QString& installé, const QString& dossier) {
    Copie_Dossier(installé + QStringLiteral("/ressources"), dossier + QStringLiteral("/ressources"));
    for (const char* d : {"cartons", "gabarits", "sons"}) QDir().mkpath(dossier + u'/' + QString::fromLatin1(d));
    Copie_Dossier(installé + QStringLiteral("/gabarits"), dossier + QStringLiteral("/gabarits"));
    g_Dossier = dossier;
    // The writes below build their file names from the G_Chemin variables, so the folders are
    // settled here, before the first of them.
    Calcule_Chemins(dossier);
    Crée_DossiersDeTravail();
    // The result is carried from write to write with &&: after one failure the later writes are
    // skipped and the function returns false.
    bool ok = Enregistre_Association(QStringLiteral("Amicale de l'école Jules Ferry - 70000 Brunval"),
                                     QStringLiteral("Loto du samedi 14 mars 2026 - carte n° #"));
    Signatures signatures;
    const Génération g = fn_GénèreCartons(1, 240, true, signatures);
    ok = ok && fn_ÉcrisFichierCartons(G_CheminCartons + k_Série, g.lignes);
    g_Lignes = g.lignes;
    // The last tab-separated column is the buyer's key. It must be the same word that begins the
    // buyer's line in the sales below.
    ok = ok && fn_ÉcrisLignes(G_CheminJoueurs + QStringLiteral("fichier_joueurs.txt"),
                              {QStringLiteral("Bernard\t4 rue des Tilleuls\t70000\tBrunval\tBERNA"),
                               QStringLiteral("Durand\t12 place de la Mairie\t70100\tGray\tDURAN"),
                               QStringLiteral("Petit\t3 chemin du Moulin\t70000\tBrunval\tPETIT")});
    // One line per buyer: the key, then the cards bought; every fourth card is left unsold.
    QStringList ventes{QStringLiteral("BERNA"), QStringLiteral("DURAN"), QStringLiteral("PETIT")};
    // The remainder by 3 shares the cards out: card 1 goes to DURAN, 2 to PETIT, 3 to BERNA, 4 is
    // left unsold, 5 goes to PETIT. Of the 240 cards 180 are sold, 60 to each buyer.
    for (int i = 1; i <= 240; ++i)
        if (i % 4 != 0) ventes[i % 3] += u' ' + fn_NuméroQuatreChiffres(i);
    ok = ok && fn_ÉcrisLignes(fn_FichierPropriétaires(G_CheminCartons + k_Série), ventes);
    ok = ok && fn_ÉcrisLignes(G_CheminRessources + QStringLiteral("commentaires.txt"),
                              {QStringLiteral("Pause de 10 minutes"), QStringLiteral("Prochain lot : un vélo"),
                               QStringLiteral("Buvette ouverte")});
    return ok;
}

// A game of 32 numbers drawn by the computer; the board is the real one.
std::unique_ptr<grillelot> fn_PartieEnCours() {
    // Installed before the console is built, so that the board it asks for is a grille_controle;
    // the cast in fn_Tableau depends on that.
    Installe_FabriqueTableau([](ConsoleJeu& console, QWidget* parent) -> std::unique_ptr<TableauPublic> {
        return std::make_unique<grille_controle>(&console, parent);
    });
    auto console = std::make_unique<grillelot>();
    console->show();
    console->Choisis_Fichier(k_Série);
    // The game is started through the console's own button, found by its object name. findChild
    // returns null for an unknown name, so this text must follow the name given in the console.
    console->findChild<QPushButton*>(QStringLiteral("btn_commencer"))->click();
    for (int i = 0; i < 32; ++i) console->Tirage();
    QCoreApplication::processEvents();
    return console;
}

// Pictures the public board of a running game, either with a card displayed, through the console's
// own button, or with the numbers drawn. A console without a board, or with one of another class,
// gives a null image, which ends as a missing picture in the guide.
QImage fn_Tableau(grillelot& console, bool carte) {
    auto* tableau = dynamic_cast<grille_controle*>(console.fn_Tableau());
    if (!tableau) return {};
    // A maximised or full-screen state is left first, so that the size set next is the one
    // pictured.
    tableau->setWindowState(Qt::WindowNoState);
    tableau->resize(1280, 720);
    if (carte) {
        console.findChild<QPushButton*>(QStringLiteral("Btn_Afficher"))->click();
    } else {
        tableau->Actualise_Numéros();
    }
    return fn_Image(tableau);
}

// The box is shown and grabbed without exec(), so it waits for no answer. Its text comes from
// fn_QuestionReprise, given an invented game with 37 numbers drawn.
QImage fn_Question() {
    Reprise r;
    r.état.fichierCartons = k_Série;
    r.historique.début = QStringLiteral("14/03/2026 20:30");
    r.historique.nbTirés = 37;
    QMessageBox boîte(QMessageBox::Question, QStringLiteral("Quinola"), fn_QuestionReprise(r),
                      QMessageBox::Yes | QMessageBox::No);
    return fn_Image(&boîte);
}

// Two volunteers shared the typing of last year's cards: their files overlap on three cards.
bool fn_SaisiesPartagées() {
    return g_Lignes.size() >= 60 &&
           fn_ÉcrisFichierCartons(G_CheminCartons + QStringLiteral("Saisie Martine.dat"), g_Lignes.mid(0, 30)) &&
           fn_ÉcrisFichierCartons(G_CheminCartons + QStringLiteral("Saisie Paul.dat"), g_Lignes.mid(27, 33));
}

// Selects the given rows of a list view, and nothing else.
void Sélectionne(QAbstractItemView* vue, std::initializer_list<int> rangées) {
    // Rows count from 0. Select without Clear adds each row to those before it, so the old
    // selection has to be cleared once at the start.
    vue->clearSelection();
    for (int r : rangées) vue->selectionModel()->select(vue->model()->index(r, 0), QItemSelectionModel::Select);
}

// Draws one of the three windows named here after filling it with sample data through its own
// members. For another name it returns a null image, which makes fn_Fenêtre go on to its other
// names.
QImage fn_PréVente(const QString& nom) {
    if (nom == QStringLiteral("nommer")) {
        nommer fenêtre;
        if (QListWidgetItem* e = fn_Entrée(fenêtre.Liste_Fichiers, k_Série)) fenêtre.Choisis_Fichier(e);
        // Row 1 is used below, so at least two buyers are needed; with fewer, the window is
        // pictured with no buyer chosen.
        if (fenêtre.Liste_joueurs->count() > 1) {
            fenêtre.Liste_joueurs->setCurrentRow(1);
            fenêtre.Choisis_Joueur(fenêtre.Liste_joueurs->item(1));
            fenêtre.Saisie_Cartes->setCursorPosition(0);  // the first cards bought, as the operator reads them
        }
        return fn_Image(&fenêtre);
    }
    if (nom == QStringLiteral("Importer_Joueurs")) {
        fn_ÉcrisLignes(G_CheminJoueurs + QStringLiteral("membres de l'amicale.csv"),
                       {QStringLiteral("Nom;Adresse;Code postal;Ville;Téléphone"),
                        QStringLiteral("Martin Sophie;8 rue de la Gare;70000;Brunval;03 84 00 00 01"),
                        QStringLiteral("Lefebvre Paul;21 avenue Carnot;70100;Gray;03 84 00 00 02"),
                        QStringLiteral("Moreau Claire;5 impasse des Lilas;70000;Brunval;03 84 00 00 03")});
        Importer_Joueurs fenêtre;
        // The first line of the sample file holds column titles, so the box is ticked before the
        // file is opened.
        fenêtre.Coche_première->setChecked(true);
        fenêtre.Ouvre_Fichier(G_CheminJoueurs + QStringLiteral("membres de l'amicale.csv"));
        // The example lives in a temporary folder: the picture shows where an organiser keeps such a file.
        fenêtre.etiqu_fichier->setText(QStringLiteral("/home/amicale/Documents/membres de l'amicale.csv"));
        return fn_Image(&fenêtre);
    }
    if (nom == QStringLiteral("ImprimerRécapitulatif")) {
        ImprimerRécapitulatif fenêtre;
        if (QListWidgetItem* e = fn_Entrée(fenêtre.Liste_fichiers, k_Série)) fenêtre.Choisis_Fichier(e);
        // Row 2 exists only from three entries on; otherwise the window is pictured without a card
        // chosen.
        if (fenêtre.Liste_numéros->count() > 2) {
            fenêtre.Liste_numéros->setCurrentRow(2);
            fenêtre.Montre_Carte(2);
        }
        return fn_Image(&fenêtre);
    }
    return {};
}

// Works as fn_PréVente does, for three windows that handle card files: a name it does not know, or
// sample files that cannot be written, give a null image.
QImage fn_Cartes(const QString& nom) {
    if (nom == QStringLiteral("Saisie_manuelle")) {
        Saisie_manuelle fenêtre;
        if (QListWidgetItem* e = fn_Entrée(fenêtre.Liste_Fichiers, k_Série)) fenêtre.Choisis_Fichier(e);
        if (fenêtre.Liste_numéros->count() > 4) {
            fenêtre.Liste_numéros->setCurrentRow(4);
            fenêtre.Montre_Carte(fenêtre.Liste_numéros->item(4));
        }
        return fn_Image(&fenêtre);
    }
    if (nom == QStringLiteral("reunir")) {
        // The two files are written before the window is made, because its list is searched for
        // them straight afterwards.
        if (!fn_SaisiesPartagées()) return {};
        reunir fenêtre;
        fenêtre.Saisie_Nomfic->setText(QStringLiteral("Kermesse 2025"));
        for (const char* f : {"Saisie Martine.dat", "Saisie Paul.dat"})
            if (QListWidgetItem* e = fn_Entrée(fenêtre.Liste_Fichiers, QString::fromUtf8(f))) e->setSelected(true);
        // The merge is really run on the sample files, so the picture shows the window after
        // joining two files that share three cards.
        fenêtre.Concatène();
        return fn_Image(&fenêtre);
    }
    if (nom == QStringLiteral("Retirer_Invendus")) {
        Retirer_Invendus fenêtre;
        if (QListWidgetItem* e = fn_Entrée(fenêtre.Liste_Fichiers, k_Série)) fenêtre.Choisis_Fichier(e);
        // Four unsold cards already taken out, two more chosen.
        Sélectionne(fenêtre.Liste_existantes, {3, 7, 11, 15});
        // Acts on the rows just selected. The call after it starts from a cleared selection, so
        // only its own two rows are selected in the picture.
        fenêtre.Supprime();
        Sélectionne(fenêtre.Liste_existantes, {20, 27});
        return fn_Image(&fenêtre);
    }
    return {};
}

QImage fn_MiseÀJour(const QString& nom) {
    // The updater's paths are worked out separately from those of the program, and must be known
    // before its settings are read or its windows are built.
    Calcule_CheminsMAJ(g_Dossier);
    if (nom == QStringLiteral("Depart_MAJ")) {
        Depart_MAJ fenêtre;
        return fn_Image(&fenêtre);
    }
    if (nom == QStringLiteral("WebImport")) {
        WebImport fenêtre(Script{}, fn_LisRéglagesMAJ());
        return fn_Image(&fenêtre);
    }
    return {};
}

// The picture of one window; null when the name is unknown.
QImage fn_Fenêtre(const QString& nom) {
    // Each function returns a null image for a name that is not its own, so the first image that
    // is not null is the answer. A window that one of them failed to draw also falls through, and
    // ends at the empty return below.
    for (auto* dessin : {fn_Cartes, fn_ImageImpression, fn_PréVente, fn_MiseÀJour})
        if (QImage image = dessin(nom); !image.isNull()) return image;
    if (nom == QStringLiteral("loto")) {
        loto menu;
        menu.show();
        // The mouse over "Contrôler une partie": its explanation is shown.
        QMouseEvent survol(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers the event to the button at once, without a real pointer, so the menu
        // has reacted before it is grabbed.
        QCoreApplication::sendEvent(menu.btn_ContrôlerPartie, &survol);
        return fn_Image(&menu);
    }
    if (nom == QStringLiteral("Association")) {
        Association a;
        return fn_Image(&a);
    }
    if (nom == QStringLiteral("Générer")) {
        Générer g;
        return fn_Image(&g);
    }
    if (nom == QStringLiteral("grillelot_preparation")) {
        grillelot console;
        console.show();
        // The series is chosen but the game is not started: this picture shows the preparation,
        // while "grillelot" below shows a game in progress.
        console.Choisis_Fichier(k_Série);
        return fn_Image(&console);
    }
    if (nom == QStringLiteral("grillelot")) {
        auto console = fn_PartieEnCours();
        // A second row must exist before it can be chosen; if the list is shorter, the console is
        // pictured without that choice.
        if (console->findChild<QListView*>(QStringLiteral("Liste_rang1"))->model()->rowCount() > 1)
            console->Choisis_Carte(1, 1);
        return fn_Image(console.get());
    }
    // The temporary console lives until the end of the full return statement, so it outlasts the
    // drawing of the board it owns.
    if (nom == QStringLiteral("grille_controle")) return fn_Tableau(*fn_PartieEnCours(), false);
    if (nom == QStringLiteral("grille_controle_carte")) {
        auto console = fn_PartieEnCours();
        return fn_Tableau(*console, true);
    }
    if (nom == QStringLiteral("Aspect")) {
        Aspect a;
        return fn_Image(&a);
    }
    if (nom == QStringLiteral("GestionApparence")) {
        GestionApparence g;
        return fn_Image(&g);
    }
    if (nom == QStringLiteral("reprise")) return fn_Question();
    if (nom == QStringLiteral("DiffusionInternet")) {
        // Invented settings, given to the dialog so that its fields are filled in the picture.
        RéglagesInternet r;
        r.hôte = QStringLiteral("mqtt.exemple.fr");
        r.utilisateur = QStringLiteral("amicale-brunval");
        r.motDePasse = QStringLiteral("exemple");
        r.racine = QStringLiteral("quinola/amicale-brunval");
        DiffusionInternet boîte(r, true);
        return fn_Image(&boîte);
    }
    return {};
}

// The one-picture form of the program. Its arguments are the window's name, the program folder and
// the PNG to write. It prepares a sample folder, draws the window and returns 0 only if the PNG
// was saved; fn_Images reads that exit code. A full QApplication is needed here because widgets
// are shown.
int fn_DessineFenêtre(int argc, char** argv) {
    QApplication application(argc, argv);
    Parle_Français(application);
    MessagesMuets messages;
    LanceurMuet lanceur;
    DialoguesMuets dialogues;
    // Installed by address before the first window opens. The three objects are locals of this
    // function, so they outlive the windows, which are destroyed inside fn_Fenêtre. A real dialog
    // would wait for an answer until the parent process gave up.
    Installe_BoîteMessages(&messages);
    Installe_Lanceur(&lanceur);
    Installe_Dialogues(&dialogues);
    // Chance and time are fixed before the sample is prepared, so that code drawing on them gives
    // the same cards, draws and dates at each build.
    HasardFixe hasard(2026);
    Installe_Hasard(&hasard);
    HorlogeFixe horloge(QDateTime(QDate(2026, 3, 14), QTime(20, 30)));
    Installe_Horloge(&horloge);
    const QString nom = QString::fromUtf8(argv[2]);
    // The folder and the sample in it are deleted when this object is destroyed, at the end of the
    // function.
    QTemporaryDir dossier;
    if (!dossier.isValid() || !fn_PrépareExemple(QString::fromLocal8Bit(argv[3]), dossier.path())) {
        Dis(QStringLiteral("dossier d'exemple impossible à préparer"));
        return 1;
    }
    const QImage image = fn_Fenêtre(nom);
    if (image.isNull()) {
        Dis(QStringLiteral("fenêtre inconnue ou vide : ") + nom);
        return 1;
    }
    return image.save(QString::fromLocal8Bit(argv[4]), "PNG") ? 0 : 1;
}

// ------------------------------------------------------------------ the source text

QString fn_Échappe(const QString& t) { return t.toHtmlEscaped(); }

// Turns one piece of source text into HTML: "**a** et *b*" becomes "<b>a</b> et <i>b</i>".
// Escaping comes first, or it would also escape the tags added here. Bold comes before italic,
// because the single-star pattern would match inside "**a**" and leave a stray star.
QString fn_EnLigne(const QString& t) {
    QString h = fn_Échappe(t);
    static const QRegularExpression gras(QStringLiteral("\\*\\*(.+?)\\*\\*"));
    static const QRegularExpression italique(QStringLiteral("\\*(.+?)\\*"));
    h.replace(gras, QStringLiteral("<b>\\1</b>"));
    h.replace(italique, QStringLiteral("<i>\\1</i>"));
    return h;
}

// A heading of level 1 (chapter, numbered "3") or 2 (section, numbered "3.2"). fn_Pages finds the
// heading again in the laid-out document by this number and the separator that follows it.
struct Titre {
    int niveau;
    QString numéro, texte;
};

// The parsed guide. Headings stand in the order of the text, which fn_Pages relies on, and picture
// i of the list belongs to the marker "@@IMAGE i@@" in the body.
struct Source {
    QString titre, sousTitre;
    QList<Titre> titres;
    QStringList images;  // names of the windows pictured, in order
    QString corps;  // HTML of the chapters
};

// Reads the source line by line, gathering text in three buffers (paragraph, list, framed note)
// that are turned into HTML when a blank line, a heading or a picture ends them. Lines are trimmed
// first, so indentation has no meaning, and lines starting with "//" are skipped without ending
// the block around them.
Source fn_LisSource(const QStringList& lignes) {
    Source s;
    QString paragraphe, liste, encadré;
    // Writes out the pending blocks, in the fixed order paragraph, list, note, and empties them.
    // With nothing pending it writes nothing, so it can be called several times in a row.
    auto ferme = [&] {
        if (!paragraphe.isEmpty())
            s.corps += QStringLiteral("<p>") + fn_EnLigne(paragraphe.trimmed()) + QStringLiteral("</p>\n");
        if (!liste.isEmpty()) s.corps += QStringLiteral("<ul>") + liste + QStringLiteral("</ul>\n");
        if (!encadré.isEmpty())
            s.corps += QStringLiteral(
                           "<table width=\"100%\" cellpadding=\"8\" style=\"background-color:#eef3fb; "
                           "border: 1px solid #8aa4cc\"><tr><td>") +
                       fn_EnLigne(encadré.trimmed()) + QStringLiteral("</td></tr></table>\n");
        paragraphe.clear();
        liste.clear();
        encadré.clear();
    };
    int chapitre = 0, section = 0;
    static const QRegularExpression image(QStringLiteral("^!\\[(.*)\\]\\((.+)\\)$"));
    for (const QString& brute : lignes) {
        const QString l = brute.trimmed();
        if (l.startsWith(QStringLiteral("//"))) continue;
        if (l.isEmpty()) {
            ferme();
        } else if (l.startsWith(QStringLiteral("%% "))) {
            s.sousTitre = l.mid(3);
        } else if (l.startsWith(QStringLiteral("% "))) {
            s.titre = l.mid(2);
        } else if (l.startsWith(QStringLiteral("# "))) {
            ferme();
            // Sections count afresh in each chapter: the first one of chapter 2 is 2.1, whatever
            // chapter 1 held.
            section = 0;
            const Titre t{1, QString::number(++chapitre), l.mid(2)};
            s.titres << t;
            s.corps += QStringLiteral("<h1 style=\"page-break-before: always\">") + t.numéro + QStringLiteral(". ") +
                       fn_Échappe(t.texte) + QStringLiteral("</h1>\n");
        } else if (l.startsWith(QStringLiteral("## "))) {
            ferme();
            const Titre t{2, QStringLiteral("%1.%2").arg(chapitre).arg(++section), l.mid(3)};
            s.titres << t;
            s.corps += QStringLiteral("<h2>") + t.numéro + u' ' + fn_Échappe(t.texte) + QStringLiteral("</h2>\n");
        } else if (l.startsWith(QStringLiteral("- "))) {
            if (!paragraphe.isEmpty()) {  // the sentence that introduces the list
                s.corps += QStringLiteral("<p>") + fn_EnLigne(paragraphe.trimmed()) + QStringLiteral("</p>\n");
                paragraphe.clear();
            }
            // Each item is stored with its closing tag already in place; a line that continues it
            // is inserted before that tag.
            liste += QStringLiteral("<li>") + fn_EnLigne(l.mid(2)) + QStringLiteral("</li>");
        } else if (l.startsWith(QStringLiteral("> "))) {
            encadré += u' ' + l.mid(2);
        } else if (const auto m = image.match(l); m.hasMatch()) {
            ferme();
            // Added before the marker is written, so the marker's number is the size less one: the
            // first picture gets 0.
            s.images << m.captured(2);
            // Filled in once the pictures are known: a marker per picture.
            s.corps += QStringLiteral("@@IMAGE %1@@").arg(s.images.size() - 1) + fn_Échappe(m.captured(1)) +
                       QStringLiteral("@@\n");
        } else if (!liste.isEmpty()) {
            // The 5 is the length of "</li>": with "<li>un</li>" pending, the line "deux" gives
            // "<li>un deux</li>". Each line is converted by itself here, so bold or italic text in
            // a list must open and close on the same line, whereas a paragraph is joined before it
            // is converted.
            liste.insert(liste.size() - 5, u' ' + fn_EnLigne(l));  // a list item going on
        } else {
            paragraphe += u' ' + l;
        }
    }
    // The last block may have no blank line after it.
    ferme();
    return s;
}

// ------------------------------------------------------------------ pictures of the windows

// Draws each window in a process of its own. Missing pictures are said and left out.
std::map<QString, QImage> fn_Images(const QStringList& noms, const QString& dossierProgramme) {
    std::map<QString, QImage> images;
    QTemporaryDir dossier;
    for (const QString& nom : noms) {
        // A window pictured several times is drawn once. A failed one is in the map too, with a
        // null image, so it is not tried again.
        if (images.count(nom)) continue;
        // The map grows by one for each new name, so its size gives a file name not used before,
        // whatever characters the window's name holds.
        const QString png = dossier.filePath(QStringLiteral("%1.png").arg(images.size()));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--fenetre"), nom, dossierProgramme, png});
        // Two minutes at most for each window. False also covers a process that could not start.
        const bool fini = p.waitForFinished(120000);
        // After the kill, the wait lets the process end before the QProcess object is destroyed.
        if (!fini) p.kill(), p.waitForFinished(5000);
        QImage image;
        // The file is loaded only after a normal exit with code 0, in time. If the loading fails,
        // the image stays null and is handled like any other missing picture.
        if (fini && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) image.load(png);
        if (image.isNull())
            Dis(QStringLiteral("la fenêtre « %1 » n'a pas pu être dessinée ; le guide est fait sans son image.")
                    .arg(nom));
        images[nom] = image;
    }
    return images;
}

// ------------------------------------------------------------------ the PDF

// Lays the document out, page by page, and draws it with page numbers at the foot of each page.
class Mise_En_Page {
public:
    Mise_En_Page(const Source& source, const std::map<QString, QImage>& images, QImage logo, double largeur,
                 double hauteur)
        : m_Source(source), m_Images(images), m_Logo(std::move(logo)), m_Largeur(largeur), m_Hauteur(hauteur) {}

    // The document with its table of contents; pages of the headings as found by the last layout.
    std::unique_ptr<QTextDocument> fn_Document(const QList<int>& pages) const {
        // A new document is built at each call, because the page numbers in the table of contents
        // are plain text in its HTML.
        auto doc = std::make_unique<QTextDocument>();
        QFont police(QStringLiteral("Liberation Sans"));
        police.setPointSizeF(10.5);
        doc->setDefaultFont(police);
        // The PDF writer already sets the margins. With none here, a height in the document
        // divided by the page height gives the page directly.
        doc->setDocumentMargin(0);
        doc->setPageSize(QSizeF(m_Largeur, m_Hauteur));
        // A default style sheet applies only to HTML set after it, so this must stay before
        // setHtml.
        doc->setDefaultStyleSheet(
            QStringLiteral("h1 { color: #1c3d78; font-size: 20pt; } h2 { color: #1c3d78; "
                           "font-size: 13.5pt; }"));
        QString html = QStringLiteral("<html><body>");
        // Title page.
        if (!m_Logo.isNull()) {
            doc->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("guide:logo")), m_Logo);
            html += QStringLiteral(
                "<p style=\"margin-top: 150px\"></p><table align=\"center\" cellpadding=\"14\" "
                "style=\"background-color: #12204e\"><tr><td><img src=\"guide:logo\" width=\"220\" "
                "height=\"150\"></td></tr></table>");  // the logo is drawn for the menu's dark background
        }
        html += QStringLiteral("<p align=\"center\" style=\"font-size: 34pt; color: #1c3d78\"><b>") +
                fn_Échappe(m_Logo.isNull() ? m_Source.titre : QStringLiteral("Mode d'emploi")) +
                QStringLiteral("</b></p>");  // the logo names the program
        html += QStringLiteral("<p align=\"center\" style=\"font-size: 14pt\">") + fn_Échappe(m_Source.sousTitre) +
                QStringLiteral("</p>");
        html += QStringLiteral("<p align=\"center\" style=\"margin-top: 40px\">Version ") + fn_Version() +
                QStringLiteral("</p>");
        // Table of contents.
        html += QStringLiteral(
            "<h1 style=\"page-break-before: always\">Table des matières</h1><table width=\"100%\" "
            "cellspacing=\"0\" cellpadding=\"3\">");
        for (qsizetype i = 0; i < m_Source.titres.size(); ++i) {
            const Titre& t = m_Source.titres[i];
            // Entry i of the pages belongs to heading i of the source. While a page is not known,
            // as in the first layout, "00" holds the place of the number.
            const QString page = i < pages.size() && pages[i] > 0 ? QString::number(pages[i]) : QStringLiteral("00");
            const QString texte =
                t.numéro + (t.niveau == 1 ? QStringLiteral(". ") : QStringLiteral(" ")) + fn_Échappe(t.texte);
            html += t.niveau == 1
                        ? QStringLiteral("<tr><td style=\"padding-top: 8px\"><b>") + texte +
                              QStringLiteral("</b></td><td align=\"right\" style=\"padding-top: 8px\"><b>") + page +
                              QStringLiteral("</b></td></tr>")
                        : QStringLiteral("<tr><td>&nbsp;&nbsp;&nbsp;&nbsp;") + texte +
                              QStringLiteral("</td><td align=\"right\">") + page + QStringLiteral("</td></tr>");
        }
        html += QStringLiteral("</table>");
        // Also registers the pictures in the document under the addresses the HTML uses, so it has
        // to run before setHtml.
        html += fn_AvecImages(*doc);
        html += QStringLiteral("</body></html>");
        doc->setHtml(html);
        return doc;
    }

    // A heading never stands alone at the foot of a page: when what follows it starts on the next page,
    // the heading goes there too. Laid out again after each move, since all that follows moves with it.
    void Garde_TitresAvecLeurSuite(QTextDocument& doc) const {
        // Page index from 0. The added 1 counts a line less than a point above a boundary as being
        // on the next page: with pages 900 high, a height of 899.5 gives page 1.
        const auto fn_Page = [this](double y) { return static_cast<int>((y + 1) / m_Hauteur); };
        // One heading is moved per round, then the search starts again from the top. A moved
        // heading is skipped afterwards, so the rounds end once no heading is left to move; 200 is
        // an upper limit.
        for (int garde = 0; garde < 200; ++garde) {
            bool déplacé = false;
            doc.pageCount();  // laid out as it stands now
            for (QTextBlock b = doc.begin(); b.isValid() && !déplacé; b = b.next()) {
                const int niveau = b.blockFormat().headingLevel();
                if (niveau != 1 && niveau != 2) continue;
                // Passes over chapter headings, which already start a page, and headings moved in
                // an earlier round, which would otherwise be picked again.
                if (b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) continue;
                const QTextBlock suite = b.next();
                const QTextLayout* l = b.layout();
                const QTextLayout* ls = suite.isValid() ? suite.layout() : nullptr;
                if (!l || l->lineCount() == 0 || !ls || ls->lineCount() == 0) continue;
                const QTextLine ligne = l->lineAt(0), première = ls->lineAt(0);
                const double titre = l->position().y() + ligne.y();
                const double finSuite = ls->position().y() + première.y() + première.height();
                // Compares the top of the heading with the bottom of the first line after it. With
                // pages 900 high, a heading at 870 and a next line ending at 915 are on pages 0
                // and 1, so the heading moves.
                if (fn_Page(finSuite) <= fn_Page(titre)) continue;
                QTextBlockFormat f;
                f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                // Merging changes the page break alone and keeps the block's other settings,
                // including the heading level that fn_Pages looks for.
                QTextCursor(b).mergeBlockFormat(f);
                déplacé = true;
            }
            if (!déplacé) return;
        }
    }

    // Page (from 1) of each heading of the source in a laid-out document.
    QList<int> fn_Pages(QTextDocument& doc) const {
        QList<int> pages;
        qsizetype suivant = 0;
        for (QTextBlock b = doc.begin(); b.isValid() && suivant < m_Source.titres.size(); b = b.next()) {
            const int niveau = b.blockFormat().headingLevel();
            if (niveau != 1 && niveau != 2) continue;
            const Titre& t = m_Source.titres[suivant];
            // The heading of the table of contents has no number and is passed over here. The
            // separator keeps numbers apart: "1. " matches neither "1.1 " nor "10. ", and "2.1 "
            // does not match "2.10 ".
            if (!b.text().startsWith(t.numéro + (t.niveau == 1 ? QStringLiteral(". ") : QStringLiteral(" ")))) continue;
            // Where the heading's text stands: a heading pushed to the next page keeps its top margin on the
            // page before, and only its lines move, to a hair above the page's top. Each page is drawn
            // without its last point, so within a point of the boundary is the next page.
            double haut = doc.documentLayout()->blockBoundingRect(b).top();
            if (const QTextLayout* l = b.layout(); l && l->lineCount() > 0)
                haut = std::max(haut, l->position().y() + l->lineAt(0).y());
            // Counted from 1, as printed: with pages 900 high, a heading at 2000 is on page 3.
            pages << static_cast<int>((haut + 1) / m_Hauteur) + 1;
            ++suivant;
        }
        return pages;
    }

private:
    QString fn_AvecImages(QTextDocument& doc) const {
        QString corps = m_Source.corps;
        static const QRegularExpression marque(QStringLiteral("@@IMAGE (\\d+)@@(.*)@@"));
        QRegularExpressionMatch m;
        // Each round replaces one marker, so the loop ends when none is left. The dot in the
        // pattern does not cross a line end, which keeps a match within the line its marker was
        // written on.
        while ((m = marque.match(corps)).hasMatch()) {
            const QString nom = m_Source.images[m.captured(1).toInt()];
            const auto it = m_Images.find(nom);
            QString html;
            if (it != m_Images.end() && !it->second.isNull()) {
                const QImage& image = it->second;
                // The address is made from the marker's number, not from the window's name, so it
                // holds no accents or spaces.
                const QUrl url(QStringLiteral("fenetre:") + QString::number(m.captured(1).toInt()));
                doc.addResource(QTextDocument::ImageResource, url, image);
                // At most the width of the page and 45 % of its height.
                const double échelle = std::min({m_Largeur / image.width(), 0.45 * m_Hauteur / image.height(), 1.0});
                // On the A4 page set in fn_FaisGuide, about 642 wide and 958 high, a picture of
                // 1280 by 720 is limited by the width: the scale is about 0.50 and it is shown at
                // 642 by 361. The caption is inserted last, so a "%1" within it would not be taken
                // for a place to fill.
                html = QStringLiteral(
                           "<p align=\"center\" style=\"margin-top: 6px\"><img src=\"%1\" width=\"%2\" "
                           "height=\"%3\"><br><i>%4</i></p>")
                           .arg(url.toString())
                           .arg(static_cast<int>(image.width() * échelle))
                           .arg(static_cast<int>(image.height() * échelle))
                           .arg(m.captured(2));
            } else {
                html = QStringLiteral("<p align=\"center\"><i>(%1 : image non disponible dans cette édition)</i></p>")
                           .arg(m.captured(2));
            }
            // The positions come from the match on this same text, so nothing may change the text
            // between the match and this line.
            corps.replace(m.capturedStart(), m.capturedLength(), html);
        }
        return corps;
    }

    // The source and the pictures are held by reference and must outlive this object; in
    // fn_FaisGuide they are declared before it.
    const Source& m_Source;
    const std::map<QString, QImage>& m_Images;
    QImage m_Logo;
    double m_Largeur, m_Hauteur;
};

// Makes the whole guide: reads the source, has each window drawn by a child process, lays the text
// out until the page numbers agree, paints the PDF and puts it in place. No widget is created in
// this process, so a QGuiApplication is enough. Returns 0 on success and 1 after telling what
// failed.
int fn_FaisGuide(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString dossierProgramme = QString::fromLocal8Bit(argv[2]);
    const QString cible = QString::fromLocal8Bit(argv[3]);
    QFile f(source);
    if (!f.open(QIODevice::ReadOnly)) return Dis(QStringLiteral("lecture impossible : ") + source), 1;
    const Source s = fn_LisSource(fn_DécoupeLignes(QString::fromUtf8(f.readAll())));
    const std::map<QString, QImage> images = fn_Images(s.images, dossierProgramme);

    // Written beside, then put in place: a build stopped halfway leaves no half guide.
    const QString provisoire = cible + QStringLiteral(".part");
    {
        // The writer lives in this inner block so that the PDF is finished and closed before it is
        // measured and renamed below.
        QPdfWriter pdf(provisoire);
        pdf.setTitle(s.titre + QStringLiteral(" - Mode d'emploi"));
        pdf.setCreator(QStringLiteral("Quinola"));
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(20, 18, 20, 18), QPageLayout::Millimeter);
        pdf.setResolution(300);
        // The layout in points of 1/96 inch, as text documents count; the foot keeps room for the number.
        const double échelle = pdf.resolution() / 96.0;
        // A4 less its margins is 170 by 261 mm, which makes about 642 by 986 units; 28 of the
        // height are kept for the foot, leaving about 958 for the text.
        const double largeur = pdf.width() / échelle, hauteur = pdf.height() / échelle - 28;
        Mise_En_Page mise(s, images, QImage(dossierProgramme + QStringLiteral("/ressources/logo.png")), largeur,
                          hauteur);
        // The first layout has no page numbers to print; it serves to find where the headings
        // fall.
        auto doc = mise.fn_Document({});
        mise.Garde_TitresAvecLeurSuite(*doc);
        QList<int> pages = mise.fn_Pages(*doc);
        for (int passe = 0; passe < 3; ++passe) {  // the page numbers of the contents settle at once
            doc = mise.fn_Document(pages);
            mise.Garde_TitresAvecLeurSuite(*doc);
            const QList<int> nouvelles = mise.fn_Pages(*doc);
            // The document just built prints the numbers found in it, so it is the one to paint.
            // Otherwise the new numbers go into another layout, three at most, because filling
            // them in may shift the headings.
            if (nouvelles == pages) break;
            pages = nouvelles;
        }
        QPainter peintre(&pdf);
        QFont pied(QStringLiteral("Liberation Sans"));
        pied.setPointSizeF(8.5);
        const int nbPages = doc->pageCount();
        for (int i = 0; i < nbPages; ++i) {
            // The writer opens on its first page, so a new one is asked for only from the second
            // on.
            if (i > 0) pdf.newPage();
            peintre.save();
            peintre.scale(échelle, échelle);
            // Moves the document up by i page heights, so that the strip belonging to page i
            // begins at the top of the sheet.
            peintre.translate(0, -i * hauteur);
            doc->drawContents(&peintre, QRectF(0, i * hauteur, largeur, hauteur - 1));  // not a row of the next page
            peintre.restore();
            // The title page has no foot but is counted, so the next one is "Page 2", in agreement
            // with fn_Pages.
            if (i == 0) continue;
            // The foot in the writer's own units: its font size counts at the writer's resolution.
            peintre.setFont(pied);
            peintre.setPen(QColor(90, 90, 90));
            // Starts 8 units below the text and is 20 high, which uses exactly the 28 kept back
            // from the page height.
            const QRectF bas(0, (hauteur + 8) * échelle, largeur * échelle, 20 * échelle);
            peintre.drawText(bas, Qt::AlignLeft | Qt::AlignVCenter, s.titre + QStringLiteral(" - Mode d'emploi"));
            peintre.drawText(bas, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Page %1").arg(i + 1));
        }
        // The guide already at the target has not been touched yet, so it stays when the painting
        // cannot be completed.
        if (!peintre.end()) return Dis(QStringLiteral("écriture impossible : ") + provisoire), 1;
    }
    // QFile::rename does not replace an existing file, so the earlier guide has to be removed
    // first.
    QFile::remove(cible);
    if (QFileInfo(provisoire).size() == 0 || !QFile::rename(provisoire, cible))
        return Dis(QStringLiteral("écriture impossible : ") + cible), 1;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Set before the application object is created, since Qt chooses its platform plugin at that
    // moment; no display is needed in either form.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Five counts the program's own name, then "--fenetre", the window, the program folder and the
    // PNG. This is the form that fn_Images starts.
    if (argc == 5 && QByteArray(argv[1]) == "--fenetre") return fn_DessineFenêtre(argc, argv);
    if (argc != 4) {
        Dis(QStringLiteral("usage : fabrique_guide <source du guide> <dossier du programme> <PDF>"));
        // Wrong arguments give 2, which tells them apart from the 1 returned when the work itself
        // fails.
        return 2;
    }
    return fn_FaisGuide(argc, argv);
}
