#pragma once
// The print surface on a Qt printer: a CUPS printer, or a PDF file. Twips are mapped to device units
// by hand (not by a painter transform) so that fonts keep their size in points and line widths stay
// in printer dots.
#include "printing/Imprimante.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <memory>
#include <optional>
#include <vector>

class QPrinter;

class ImprimanteQt final : public Imprimante {
public:
    // The system's default printer; a PDF file in the temp folder when no printer is installed.
    ImprimanteQt();
    // Over a printer owned elsewhere (the print preview's).
    explicit ImprimanteQt(QPrinter* printer);
    ~ImprimanteQt() override;

    // A new PDF file for the document in the folder of prints: "<document> - jj-mm-aaaa à HHhMM.pdf".
    static QString fn_FichierParDéfaut(const QString& document = {});

    int fn_LargeurImprimable() const override;
    int fn_HauteurImprimable() const override;
    int fn_LargeurPapier() const override;
    int fn_HauteurPapier() const override;
    Orientation fn_Orientation() const override;
    void Règle_Orientation(Orientation orientation) override;
    int fn_FormatPapier() const override;
    void Règle_FormatPapier(int format) override;
    bool fn_RectoVerso() const override;
    void Règle_RectoVerso(bool rectoVerso) override;
    int fn_Copies() const override;
    void Règle_Copies(int copies) override;
    QString fn_NomPériphérique() const override;
    QStringList fn_Imprimantes() const override;
    bool fn_ChoisisImprimante(const QString& nom) override;
    QString fn_FichierSortie() const override;
    void Règle_FichierSortie(const QString& chemin) override;
    void Règle_Document(const QString& nom) override;
    QString fn_FichierProposé() const override;

    void Règle_Police(const QString& nom) override;
    void Règle_TaillePolice(double points) override;
    void Règle_Gras(bool gras) override;
    void Règle_Italique(bool italique) override;
    void Règle_CouleurTexte(int couleur) override;
    void Règle_ÉpaisseurTrait(int pixels) override;
    double fn_LargeurTexte(const QString& texte) const override;
    double fn_HauteurTexte(const QString& texte) const override;
    void Imprime_Texte(double x, double y, const QString& texte) override;
    void Imprime_TexteVertical(double x, double y, const QString& texte) override;
    void Trace_Ligne(double x1, double y1, double x2, double y2, int couleur) override;
    void Trace_Cadre(double x1, double y1, double x2, double y2) override;
    void Trace_Pavé(double x1, double y1, double x2, double y2, int couleur) override;
    int fn_ChargeImage(const QString& chemin) override;
    void Peint_Image(int image, double x, double y, double largeur, double hauteur) override;
    void Nouvelle_Page() override;
    bool fn_TermineDocument(QString* erreur = nullptr) override;
    void Abandonne_Document() override;
    int fn_PagesImprimées() const override { return m_PagesImprimées; }
    SuiviTravail fn_SuiviTravail() const override;
    bool fn_ArrêteTravail() override;

private:
    // Begins the document or the pending page before something is drawn; false when it cannot be.
    bool fn_Prêt();
    double fn_X(double twips) const;
    double fn_Y(double twips) const;
    QRectF fn_Rectangle(double x1, double y1, double x2, double y2) const;
    double fn_VersTwips(double pixels) const;
    // The font for the printer's resolution and its metrics, made again only after a change.
    const QFontMetricsF& fn_Mesure() const;
    void Règle_Stylo(const QColor& couleur);
    void Règle_PoliceDuPeintre();
    void Change_Police(const QFont& police);

    std::unique_ptr<QPrinter> m_Propre;
    QPrinter* m_Printer;
    QPainter m_Peintre;
    QFont m_Police;
    // The fonts already made for the printer: a layout goes back and forth between two or three.
    struct PoliceImprimante {
        QFont demandée;
        QFont imprimante;
        QFontMetricsF mesure;
        QHash<QString, double> largeurs;  // the texts measured again and again (label, "99")
    };
    mutable std::vector<PoliceImprimante> m_Polices;
    mutable PoliceImprimante* m_Courante = nullptr;
    bool m_PolicePeintre = false;  // the painter has the current font
    QPen m_Stylo;  // the painter's pen
    QColor m_Couleur = Qt::black;
    int m_Épaisseur = 1;
    bool m_PageEnAttente = false;
    bool m_Échec = false;
    int m_Pages = 0;
    int m_PagesImprimées = 0;
    QString m_Sortie;  // the PDF asked for; the pages are written beside it until the document is complete
    QString m_Proposée;  // the file of the document named last, made up here
    bool m_SortieChoisie = false;  // the PDF file was named by the organiser
    void Dirige_VersFichier(const QString& chemin);
    // A printer's job: its pages are written to a file of ours, then sent by us to the print system, so that
    // a refusal is known. Why the printer could not take the job, when it could not.
    QString m_Spool;
    QString m_Refus;
    int m_Travail = 0;  // the print system's number of the last job sent
    QString m_ImprimanteTravail;
    // Sends the finished pages of m_Spool; empty, or why they were not taken.
    QString fn_EnvoieSpool();
    void Oublie_Spool();
    std::vector<QImage> m_Images;
};
