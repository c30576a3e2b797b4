#pragma once
// The print surface of the tests: every operation is recorded with its twips and the state it was
// drawn with, on the page it went to. Text is measured by a fixed rule (each character half as wide as
// the font is high, the height 1.2 times the size), so that layouts can be checked to the twip.
#include "printing/Imprimante.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

struct OpérationImprimée {
    enum Genre { Texte, TexteVertical, Ligne, Cadre, Pavé, Image };
    Genre genre;
    int page;  // from 1
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // for a picture: x, y, width, height
    QString texte;  // text, or the picture's file
    int couleur = 0;  // the colour given, or the text colour for text and outlines
    int épaisseur = 1;
    QString police;
    double taille = 0;
    bool gras = false;
    bool italique = false;
};

class ImprimanteTest : public Imprimante {
public:
    // Set by the test: the printable area and the paper in portrait; landscape swaps them.
    int largeurImprimable = 11340;  // 20 cm
    int hauteurImprimable = 16330;
    int largeurPapier = 11906;
    int hauteurPapier = 16838;
    QStringList imprimantes{QStringLiteral("Bureau"), QStringLiteral("Atelier")};
    QString nomPériphérique = QStringLiteral("Bureau");
    QString fichierSortie;
    QStringList documents;  // each document named before it was printed
    bool échecFin = false;  // the end of the document fails

    QList<OpérationImprimée> opérations;  // of the current and finished documents
    QList<Orientation> orientationsDesPages;  // orientation of each page emitted
    int nbDocuments = 0;  // documents ended
    int nbPagesTerminées = 0;  // pages of the ended documents
    QList<int> pagesDesDocuments;  // page count of each ended document

    int fn_LargeurImprimable() const override {
        return m_Orientation == Orientation::Portrait ? largeurImprimable : hauteurImprimable;
    }
    int fn_HauteurImprimable() const override {
        return m_Orientation == Orientation::Portrait ? hauteurImprimable : largeurImprimable;
    }
    int fn_LargeurPapier() const override {
        return m_Orientation == Orientation::Portrait ? largeurPapier : hauteurPapier;
    }
    int fn_HauteurPapier() const override {
        return m_Orientation == Orientation::Portrait ? hauteurPapier : largeurPapier;
    }
    Orientation fn_Orientation() const override { return m_Orientation; }
    void Règle_Orientation(Orientation o) override { m_Orientation = o; }
    int fn_FormatPapier() const override { return m_Format; }
    void Règle_FormatPapier(int f) override { m_Format = f; }
    bool fn_RectoVerso() const override { return m_RectoVerso; }
    void Règle_RectoVerso(bool r) override { m_RectoVerso = r; }
    int fn_Copies() const override { return m_Copies; }
    void Règle_Copies(int c) override { m_Copies = c; }
    QString fn_NomPériphérique() const override { return nomPériphérique; }
    QStringList fn_Imprimantes() const override { return imprimantes; }
    bool fn_ChoisisImprimante(const QString& nom) override {
        for (const QString& i : imprimantes)
            if (i.compare(nom, Qt::CaseInsensitive) == 0) {
                nomPériphérique = i;
                fichierSortie.clear();
                return true;
            }
        return false;
    }
    QString fn_FichierSortie() const override { return fichierSortie; }
    void Règle_FichierSortie(const QString& chemin) override { fichierSortie = chemin; }
    void Règle_Document(const QString& nom) override { documents << nom; }
    QString fn_FichierProposé() const override { return fichierSortie; }

    void Règle_Police(const QString& nom) override { m_Police = nom; }
    void Règle_TaillePolice(double points) override { m_Taille = points; }
    void Règle_Gras(bool gras) override { m_Gras = gras; }
    void Règle_Italique(bool italique) override { m_Italique = italique; }
    void Règle_CouleurTexte(int couleur) override { m_Couleur = couleur; }
    void Règle_ÉpaisseurTrait(int pixels) override { m_Épaisseur = pixels; }
    double fn_LargeurTexte(const QString& texte) const override { return texte.size() * m_Taille * 10; }
    double fn_HauteurTexte(const QString&) const override { return m_Taille * 24; }

    void Imprime_Texte(double x, double y, const QString& texte) override {
        Enregistre(OpérationImprimée::Texte, x, y, 0, 0, m_Couleur, texte);
    }
    void Imprime_TexteVertical(double x, double y, const QString& texte) override {
        Enregistre(OpérationImprimée::TexteVertical, x, y, 0, 0, m_Couleur, texte);
    }
    void Trace_Ligne(double x1, double y1, double x2, double y2, int couleur) override {
        Enregistre(OpérationImprimée::Ligne, x1, y1, x2, y2, couleur);
    }
    void Trace_Cadre(double x1, double y1, double x2, double y2) override {
        Enregistre(OpérationImprimée::Cadre, x1, y1, x2, y2, m_Couleur);
    }
    void Trace_Pavé(double x1, double y1, double x2, double y2, int couleur) override {
        Enregistre(OpérationImprimée::Pavé, x1, y1, x2, y2, couleur);
    }
    int fn_ChargeImage(const QString& chemin) override {
        images << chemin;
        return imagesLisibles.contains(chemin) ? static_cast<int>(images.size()) - 1 : -1;
    }
    void Peint_Image(int image, double x, double y, double l, double h) override {
        Enregistre(OpérationImprimée::Image, x, y, l, h, m_Couleur,
                   image >= 0 && image < images.size() ? images[image] : QString());
    }
    void Nouvelle_Page() override { m_PageEnAttente = true; }
    bool fn_TermineDocument(QString* erreur = nullptr) override {
        if (m_PageCommencée) orientationsDesPages << m_OrientationPage;
        nbPagesTerminées += m_Pages;
        pagesDesDocuments << m_Pages;
        m_Pages = 0;
        m_PageCommencée = false;
        m_PageEnAttente = false;
        ++nbDocuments;
        if (échecFin && erreur) *erreur = QStringLiteral("disque plein");
        return !échecFin;
    }

    int fn_PagesImprimées() const override { return pagesDesDocuments.isEmpty() ? 0 : pagesDesDocuments.last(); }
    void Abandonne_Document() override {
        ++nbAbandons;
        m_Pages = 0;
        m_PageCommencée = false;
        m_PageEnAttente = false;
    }
    int nbAbandons = 0;  // documents given up

    // The printer's job after each document, as it is asked, state after state (the last one stays); none
    // when empty. `àChaqueSuivi` runs at each question.
    mutable QList<SuiviTravail> suivis;
    std::function<void()> àChaqueSuivi;
    int nbArrêts = 0;
    SuiviTravail fn_SuiviTravail() const override {
        if (àChaqueSuivi) àChaqueSuivi();
        if (suivis.isEmpty()) return {};
        return suivis.size() > 1 ? suivis.takeFirst() : suivis.first();
    }
    bool fn_ArrêteTravail() override {
        ++nbArrêts;
        if (suivis.isEmpty()) return false;
        suivis = {{Travail::Annulé, suivis.first().numéro, suivis.first().pagesFaites}};
        return true;
    }

    QStringList images;  // pictures asked for, in order
    QStringList imagesLisibles;  // the files that load

    // Pages of the document being drawn that received something.
    int fn_NbPages() const { return m_Pages; }
    QList<OpérationImprimée> fn_Page(int page) const {
        QList<OpérationImprimée> l;
        for (const auto& o : opérations)
            if (o.page == page) l << o;
        return l;
    }
    QList<OpérationImprimée> fn_DuGenre(OpérationImprimée::Genre genre) const {
        QList<OpérationImprimée> l;
        for (const auto& o : opérations)
            if (o.genre == genre) l << o;
        return l;
    }

private:
    void Enregistre(OpérationImprimée::Genre genre, double x1, double y1, double x2, double y2, int couleur,
                    const QString& texte = {}) {
        if (!m_PageCommencée || m_PageEnAttente) {
            if (m_PageCommencée) orientationsDesPages << m_OrientationPage;
            m_PageCommencée = true;
            m_PageEnAttente = false;
            m_OrientationPage = m_Orientation;
            ++m_Pages;
        }
        opérations << OpérationImprimée{genre,       nbPagesTerminées + m_Pages,
                                        x1,          y1,
                                        x2,          y2,
                                        texte,       couleur,
                                        m_Épaisseur, m_Police,
                                        m_Taille,    m_Gras,
                                        m_Italique};
    }

    Orientation m_Orientation = Orientation::Portrait;
    Orientation m_OrientationPage = Orientation::Portrait;
    int m_Format = 0;
    bool m_RectoVerso = false;
    int m_Copies = 1;
    QString m_Police;
    double m_Taille = 12;
    bool m_Gras = false;
    bool m_Italique = false;
    int m_Couleur = 0;
    int m_Épaisseur = 1;
    bool m_PageCommencée = false;
    bool m_PageEnAttente = false;
    int m_Pages = 0;
};
