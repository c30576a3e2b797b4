#pragma once
// The card numbers of a series from which the unsold cards are taken out: a sorted list model with its
// selection, removal of the selected entries (or of the others), step-by-step undo without limit, and
// the lines of the sold cards. The view only shows the model; every change reaches it as the rows
// removed or inserted, so a step costs the rows it touches, not a rebuild of 10 000 entries.
#include <QAbstractListModel>
#include <QItemSelectionModel>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class ListeInvendus : public QAbstractListModel {
public:
    explicit ListeInvendus(QObject* parent = nullptr);

    QItemSelectionModel* fn_Sélection() { return &m_Sélection; }

    // The numbers (first four characters) of the card file's lines that are not blank, sorted, a number
    // present twice listed twice. With a file of sold cards, each of its lines marks the first entry of
    // its number as kept; every other entry starts selected, ready to be removed again. Without one,
    // nothing is selected. The undo history is emptied.
    void Charge(const QStringList& lignesCartons, const std::optional<QStringList>& lignesVendus);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    int fn_Nombre() const { return static_cast<int>(m_Numéros.size()); }
    const QString& fn_Numéro(int i) const { return m_Numéros[static_cast<std::size_t>(i)]; }
    bool fn_Choisi(int i) const;
    std::vector<int> fn_Choisis() const;

    // One undo step each, even when nothing is removed.
    void Supprime_Choisis();
    void Conserve_Choisis();
    // Puts the entries of the last step back in their sorted places, selected. False when there is no
    // step left.
    bool Rétablis();
    int fn_Niveau() const { return static_cast<int>(m_Historique.size()); }

    // The lines of the card file whose number is still listed, in file order.
    QStringList fn_LignesVendues(const QStringList& lignesCartons) const;

private:
    void Retire(bool choisis);
    std::vector<char> fn_Masque() const;
    void Choisis_Masque(const std::vector<char>& masque);

    std::vector<QString> m_Numéros;
    std::vector<QStringList> m_Historique;  // the numbers removed by each step, latest last
    QItemSelectionModel m_Sélection;
};
