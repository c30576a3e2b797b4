#pragma once
// The window that turns a card file into paper: the operator picks the file, looks at its cards, sets
// the range and the draw line, and prints two, three, three large or six cards per sheet, or opens the
// template editor and the multiple printing.
#include "printing/choix_imprimante.h"
#include "printing/feuilles.h"
#include "printing/impression.h"

#include <QDialog>
#include <QStringList>
#include <functional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QVBoxLayout;

// Sets a layout up on a surface (the printer's or the preview's) and gives what draws each card on it.
using MiseEnPage = std::function<DessinCarte(Imprimante& imprimante)>;

class ImprimerCartes : public QDialog {
public:
    explicit ImprimerCartes(QWidget* parent = nullptr);

    QListWidget* Liste_fichiers;
    QListWidget* Liste_numéros;
    QLabel* t_case[k_NbCases];  // t_case[k - 1] is the box of cell k
    QLabel* Etiqu_case[k_NbCases];
    QLabel* etiqu_référence;
    QLabel* etiqu_tirage;
    QPushButton* btn_modifier_tirage;
    QLineEdit* Saisie_tirage;
    QLineEdit* Saisie_Première;
    QLineEdit* Saisie_Dernière;
    QPushButton* btn_imprimer_large;
    QPushButton* Btn_Imprimer;
    QPushButton* btn_Imprimer3Grandes;
    QPushButton* btn_imprimer6;
    QPushButton* Btn_DeuxColonnes;
    QPushButton* btn_Personnaliser;
    QLabel* etiqu_courant;
    QPushButton* Btn_Arrêter;  // stops the job running, from its first card to its last page at the printer
    QLabel* Dessin;

    // The card file chosen; empty until one is.
    QString fn_CheminFichier() const { return m_Chemin; }
    // The operator chose to print the file without its faulty lines.
    bool fn_SansLignesFautives() const { return m_SansFautives; }
    // Line 1 of every card, and the draw line as stored (with its "#").
    QString fn_Libellé() const;
    QString fn_LigneTirage() const;
    // The range check before printing: clamps the bounds to the file's cards; warns and gives false
    // when the last is below the first.
    bool fn_PlageValide();
    // The job's drawing for the preview of the printer setup step: the same pass over the same cards.
    DessinAperçu fn_Aperçu(const MiseEnPage& miseEnPage) const;
    // Prints the range on the current printer with the window locked and the current number shown,
    // then ends the document, follows it at the printer, tells "Impression des cartes terminée" and closes
    // the window once it is printed. A card file that no longer reads gives the whole document up, is
    // explained, and leaves the window open; so does a job refused, stopped by "Arrêter l'impression", or
    // left waiting at the printer. True when complete.
    bool Imprime_Cartes(const MiseEnPage& miseEnPage);

    // The handlers of the controls, callable as a click would call them.
    void Choisis_Fichier(QListWidgetItem* élément);
    void Montre_Carte(int ligne);
    void Modifie_Tirage();
    void Imprime_Disposition(DispositionFeuille disposition);
    // Closing waits for the end of a job.
    void reject() override;

private:
    QVBoxLayout* Construis_Fichiers();
    QGridLayout* Construis_Carte();
    QVBoxLayout* Construis_Plage();
    QVBoxLayout* Construis_Dispositions();
    void Relie_Contrôles();
    void Ouvre();
    void Règle_BoutonsImpression(bool actifs);
    void Vérifie_Borne(const QLineEdit* saisie);
    // The draw line as stored; the picture of the card shows it with a sample number in place of "#".
    void Règle_LigneTirage(const QString& ligne);
    std::pair<int, int> fn_Bornes() const;

    QString m_Chemin;
    QString m_LigneTirage;
    QStringList m_Lignes;  // the card lines of the file, in the order of Liste_numéros
    bool m_SansFautives = false;
    bool m_Édition = false;
    bool m_EnCours = false;
    bool m_Arrêt = false;
};
