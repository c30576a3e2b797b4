/*
 * Holds a sorted list of card numbers and a selection over it, and takes entries out with
 * step-by-step undo. Charge fills the list and may preselect entries. Supprime_Choisis and
 * Conserve_Choisis both go through Retire, which stores the numbers it removes as one history
 * step, and Rétablis pops that step and merges it back. Between methods the selection travels as a
 * mask of one char per row, which is valid only while the rows stay as they were when it was
 * built.
 */
#include "cards/invendus.h"

#include "cards/Carton.h"
#include "cards/lecture.h"

#include <QSet>
#include <algorithm>

namespace {

// Above this many separate runs of rows, one reset costs less than the row-by-row signals.
constexpr std::size_t k_PlagesMax = 32;

// The runs [début, fin] of set entries.
std::vector<std::pair<int, int>> fn_Plages(const std::vector<char>& masque) {
    // Both ends of a run are inclusive: the mask 0 1 1 0 1 gives [1, 2] and [4, 4]. An empty mask,
    // or one without a set entry, gives no run.
    std::vector<std::pair<int, int>> plages;
    const int n = static_cast<int>(masque.size());
    for (int i = 0; i < n; ++i) {
        if (!masque[static_cast<std::size_t>(i)]) continue;
        int j = i;
        while (j + 1 < n && masque[static_cast<std::size_t>(j + 1)]) ++j;
        plages.emplace_back(i, j);
        i = j;
    }
    return plages;
}

}  // namespace

// The selection model works on this list itself, so it follows the row and reset signals emitted
// below.
ListeInvendus::ListeInvendus(QObject* parent) : QAbstractListModel(parent), m_Sélection(this) {}

int ListeInvendus::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : fn_Nombre(); }

QVariant ListeInvendus::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= fn_Nombre()) return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return fn_Numéro(index.row());
    return {};
}

bool ListeInvendus::fn_Choisi(int i) const { return m_Sélection.isSelected(this->index(i)); }

std::vector<char> ListeInvendus::fn_Masque() const {
    std::vector<char> masque(m_Numéros.size(), 0);
    for (const QItemSelectionRange& r : m_Sélection.selection())
        for (int i = r.top(); i <= r.bottom(); ++i) masque[static_cast<std::size_t>(i)] = 1;
    return masque;
}

std::vector<int> ListeInvendus::fn_Choisis() const {
    std::vector<int> choisis;
    const std::vector<char> masque = fn_Masque();
    for (std::size_t i = 0; i < masque.size(); ++i)
        if (masque[i]) choisis.push_back(static_cast<int>(i));
    return choisis;
}

void ListeInvendus::Choisis_Masque(const std::vector<char>& masque) {
    QItemSelection sélection;
    // One range per run keeps the selection small, and the single select call replaces the
    // previous selection as a whole. A mask with nothing set therefore clears it.
    for (const auto& [début, fin] : fn_Plages(masque)) sélection.select(index(début), index(fin));
    m_Sélection.select(sélection, QItemSelectionModel::ClearAndSelect);
}

void ListeInvendus::Charge(const QStringList& lignesCartons, const std::optional<QStringList>& lignesVendus) {
    beginResetModel();
    m_Numéros.clear();
    m_Historique.clear();
    for (QString& n : fn_NumérosCartes(lignesCartons)) m_Numéros.push_back(std::move(n));
    std::sort(m_Numéros.begin(), m_Numéros.end());
    endResetModel();
    m_Sélection.clear();
    if (!lignesVendus) return;
    // Every entry starts as selected, and each sold line then clears the mark of one entry. The
    // search below relies on the sort done above.
    std::vector<char> masque(m_Numéros.size(), 1);
    for (const QString& l : *lignesVendus) {
        if (fn_LigneBlanche(l)) continue;
        // The first entry beginning with the number: the entries that begin with it stand together
        // from the first one not below it.
        const QString clé = l.left(4);
        const auto p = std::lower_bound(m_Numéros.begin(), m_Numéros.end(), clé);
        if (p != m_Numéros.end() && p->startsWith(clé)) masque[static_cast<std::size_t>(p - m_Numéros.begin())] = 0;
    }
    Choisis_Masque(masque);
}

void ListeInvendus::Retire(bool choisis) {
    std::vector<char> masque = fn_Masque();
    // Keeping the selected entries is the same work as removing the others, so only the mask is
    // inverted.
    if (!choisis)
        for (char& m : masque) m = static_cast<char>(!m);
    QStringList retirés;
    for (std::size_t i = masque.size(); i-- > 0;)
        if (masque[i]) retirés.append(m_Numéros[i]);
    // Pushed even when the list is empty, so that each call matches exactly one Rétablis.
    m_Historique.push_back(retirés);

    const auto plages = fn_Plages(masque);
    if (plages.size() <= k_PlagesMax) {
        // The runs go from last to first, because erasing one shifts the rows after it. With [1,
        // 2] and [4, 4], removing row 4 first leaves rows 1 and 2 where the mask saw them.
        for (auto p = plages.rbegin(); p != plages.rend(); ++p) {
            beginRemoveRows(QModelIndex(), p->first, p->second);
            m_Numéros.erase(m_Numéros.begin() + p->first, m_Numéros.begin() + p->second + 1);
            endRemoveRows();
        }
        return;
    }
    // The entries left keep their selection: none after a removal, all after a keep.
    beginResetModel();
    std::size_t j = 0;
    for (std::size_t i = 0; i < m_Numéros.size(); ++i)
        if (!masque[i]) m_Numéros[j++] = std::move(m_Numéros[i]);
    m_Numéros.resize(j);
    endResetModel();
    m_Sélection.clear();
    if (!choisis) Choisis_Masque(std::vector<char>(m_Numéros.size(), 1));
}

void ListeInvendus::Supprime_Choisis() { Retire(true); }
void ListeInvendus::Conserve_Choisis() { Retire(false); }

bool ListeInvendus::Rétablis() {
    if (m_Historique.empty()) return false;
    QStringList remis = std::move(m_Historique.back());
    m_Historique.pop_back();
    std::sort(remis.begin(), remis.end());
    // The limit counts entries here, but runs in Retire: 40 neighbouring entries leave as a single
    // run and come back through the merge below.
    if (static_cast<std::size_t>(remis.size()) <= k_PlagesMax) {
        for (const QString& n : remis) {
            const int p = static_cast<int>(std::upper_bound(m_Numéros.begin(), m_Numéros.end(), n) - m_Numéros.begin());
            beginInsertRows(QModelIndex(), p, p);
            m_Numéros.insert(m_Numéros.begin() + p, n);
            endInsertRows();
            // Select adds the row to the current selection, so entries selected before the undo
            // stay selected.
            m_Sélection.select(index(p), QItemSelectionModel::Select);
        }
        return true;
    }
    // Many entries: merged in one pass, the selection rebuilt as runs.
    const std::vector<char> avant = fn_Masque();
    std::vector<QString> fusion;
    std::vector<char> masque;
    fusion.reserve(m_Numéros.size() + static_cast<std::size_t>(remis.size()));
    masque.reserve(fusion.capacity());
    std::size_t i = 0;
    qsizetype j = 0;
    while (i < m_Numéros.size() || j < remis.size()) {
        // Both sequences are sorted, so the smaller head goes first. The strict comparison puts a
        // listed entry before an equal restored one, as upper_bound does above. Restoring 0003
        // between 0001 and 0005 gives the mask 0 1 0 when neither was selected.
        if (j < remis.size() && (i == m_Numéros.size() || remis[j] < m_Numéros[i])) {
            fusion.push_back(remis[j++]);
            masque.push_back(1);
        } else {
            masque.push_back(avant[i]);
            fusion.push_back(std::move(m_Numéros[i++]));
        }
    }
    beginResetModel();
    m_Numéros = std::move(fusion);
    endResetModel();
    // The reset drops the selection, so it is set again from the merged mask, whose indexes match
    // the new rows.
    Choisis_Masque(masque);
    return true;
}

QStringList ListeInvendus::fn_LignesVendues(const QStringList& lignesCartons) const {
    // A hash set avoids searching the whole list for each line of the file.
    QSet<QString> restants;
    restants.reserve(static_cast<qsizetype>(m_Numéros.size()));
    for (const QString& n : m_Numéros) restants.insert(n);
    QStringList vendues;
    for (const QString& l : lignesCartons)
        if (!fn_LigneBlanche(l) && restants.contains(l.left(4))) vendues.append(l);
    return vendues;
}
