#pragma once
// The print surface: every page the program prints goes through these operations, in twips
// (1/1440 inch) measured from the top-left corner of the printable area. The real surface paints on
// a printer or a PDF file; tests record each operation instead. Only Qt Core here, so the layouts that
// draw on it are plain logic.
#include <QString>
#include <QStringList>

enum class Orientation { Portrait, Paysage };

// Indices of the 16-colour palette used on paper.
constexpr int k_Noir = 0;
constexpr int k_Bleu = 1;
constexpr int k_Vert = 2;
constexpr int k_Rouge = 4;
constexpr int k_GrisClair = 7;
constexpr int k_GrisFoncé = 8;
constexpr int k_Blanc = 15;

// Centimetres to twips, by the factor the layouts use (not 566.93).
constexpr int k_TwipsParCm = 567;

class Imprimante {
public:
    virtual ~Imprimante() = default;

    // Sizes in twips, for the current orientation.
    virtual int fn_LargeurImprimable() const = 0;
    virtual int fn_HauteurImprimable() const = 0;
    virtual int fn_LargeurPapier() const = 0;
    virtual int fn_HauteurPapier() const = 0;

    // Takes effect on the next page.
    virtual Orientation fn_Orientation() const = 0;
    virtual void Règle_Orientation(Orientation orientation) = 0;
    // The paper size as a QPageSize::PageSizeId number (A4 = 0).
    virtual int fn_FormatPapier() const = 0;
    virtual void Règle_FormatPapier(int format) = 0;
    virtual bool fn_RectoVerso() const = 0;
    virtual void Règle_RectoVerso(bool rectoVerso) = 0;
    virtual int fn_Copies() const = 0;
    virtual void Règle_Copies(int copies) = 0;

    // The printer in use; empty when the pages go to a PDF file.
    virtual QString fn_NomPériphérique() const = 0;
    virtual QStringList fn_Imprimantes() const = 0;
    // Selects an installed printer by its name, compared without regard to case. False when none has it.
    virtual bool fn_ChoisisImprimante(const QString& nom) = 0;
    // The PDF file the pages go to; empty when they go to a printer.
    virtual QString fn_FichierSortie() const = 0;
    virtual void Règle_FichierSortie(const QString& chemin) = 0;
    // The document about to be printed, by the name the organiser knows it by ("Cartes", "Récapitulatif").
    // Unless the organiser named the PDF file, its pages go to a new file named by it and the hour.
    virtual void Règle_Document(const QString& nom) = 0;
    // The PDF file the document goes to, or would go to if the organiser chose a file over the printer.
    virtual QString fn_FichierProposé() const = 0;

    // For the following text.
    virtual void Règle_Police(const QString& nom) = 0;
    virtual void Règle_TaillePolice(double points) = 0;
    virtual void Règle_Gras(bool gras) = 0;
    virtual void Règle_Italique(bool italique) = 0;
    // Colour of text and of box outlines (palette index).
    virtual void Règle_CouleurTexte(int couleur) = 0;
    // In device pixels (printer dots).
    virtual void Règle_ÉpaisseurTrait(int pixels) = 0;

    // Measured with the current font, in twips.
    virtual double fn_LargeurTexte(const QString& texte) const = 0;
    virtual double fn_HauteurTexte(const QString& texte) const = 0;

    // (x, y) is the top-left corner of the text.
    virtual void Imprime_Texte(double x, double y, const QString& texte) = 0;
    // The text turned a quarter turn to read upwards from (x, y); the line lies to the right of x.
    virtual void Imprime_TexteVertical(double x, double y, const QString& texte) = 0;
    virtual void Trace_Ligne(double x1, double y1, double x2, double y2, int couleur) = 0;
    // Rectangle outline in the text colour and the current line width.
    virtual void Trace_Cadre(double x1, double y1, double x2, double y2) = 0;
    // Rectangle filled and bordered in the colour.
    virtual void Trace_Pavé(double x1, double y1, double x2, double y2, int couleur) = 0;

    // Loads a picture once for the job; its number for Peint_Image, or -1 when the file is missing or
    // unreadable.
    virtual int fn_ChargeImage(const QString& chemin) = 0;
    // Scales the loaded picture into the rectangle.
    virtual void Peint_Image(int image, double x, double y, double largeur, double hauteur) = 0;

    // Ends the current page; a page begun here that receives nothing is never emitted.
    virtual void Nouvelle_Page() = 0;
    // Ends the job and sends it. False (with the French reason in *erreur) when the document could
    // not be written.
    virtual bool fn_TermineDocument(QString* erreur = nullptr) = 0;
    // Gives the document up: nothing drawn since its start is sent, no file is left.
    virtual void Abandonne_Document() = 0;
    // Pages emitted by the last document ended (0 when nothing was drawn on it).
    virtual int fn_PagesImprimées() const = 0;

    // The job that the last document ended became in the print system, followed until it is printed. A
    // surface without print system (a PDF file, the tests' own) has none.
    // Inconnu: a job was sent, but the print system no longer says where it is.
    enum class Travail { Aucun, EnAttente, ImprimanteArrêtée, Retenu, EnCours, Terminé, Annulé, Abandonné, Inconnu };
    struct SuiviTravail {
        Travail état = Travail::Aucun;
        int numéro = 0;  // the print system's number of the job
        int pagesFaites = 0;  // pages already sent to the printer
    };
    virtual SuiviTravail fn_SuiviTravail() const { return {}; }
    // Stops the job at the printer; false when it could not be stopped (it was over, or no answer).
    virtual bool fn_ArrêteTravail() { return false; }
};
