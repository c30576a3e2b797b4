#pragma once
// The list models of the console: the cards of a rank list and the drawn numbers. The views show what
// the game holds; a change after a draw inserts only the new rows, a new game resets the model once.
// Each entry tells a screen reader its place in its list, computed only for the entries it reaches.
#include "common/controles.h"
#include "game/partie.h"

#include <QAbstractListModel>
#include <functional>
#include <vector>

// A list of cards of the game (indices into Partie), shown by their entry text. Appending at the end,
// the usual change after a draw, only inserts the new rows.
class ModèleCartes final : public QAbstractListModel {
public:
    ModèleCartes(const Partie& partie, std::function<const std::vector<int>&()> liste, QObject* parent)
        : QAbstractListModel(parent), m_Partie(partie), m_Liste(std::move(liste)) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_Vue.size());
    }
    QVariant data(const QModelIndex& index, int rôle) const override {
        if (!index.isValid() || index.row() >= rowCount()) return {};
        if (rôle == Qt::AccessibleDescriptionRole) return fn_PlaceDansListe(index.row(), rowCount());
        if (rôle != Qt::DisplayRole) return {};
        return m_Partie.fn_Carte(m_Vue[static_cast<std::size_t>(index.row())]).entrée;
    }
    void Actualise() {
        const std::vector<int>& nouvelle = m_Liste();
        if (nouvelle.size() >= m_Vue.size() && std::equal(m_Vue.begin(), m_Vue.end(), nouvelle.begin())) {
            if (nouvelle.size() == m_Vue.size()) return;
            beginInsertRows({}, static_cast<int>(m_Vue.size()), static_cast<int>(nouvelle.size()) - 1);
            m_Vue = nouvelle;
            endInsertRows();
            return;
        }
        beginResetModel();
        m_Vue = nouvelle;
        endResetModel();
    }
    QString fn_Entrée(int ligne) const { return data(index(ligne), Qt::DisplayRole).toString(); }

private:
    const Partie& m_Partie;
    std::function<const std::vector<int>&()> m_Liste;
    std::vector<int> m_Vue;
};

// The drawn numbers, most recent first, two digits each.
class ModèleTirés final : public QAbstractListModel {
public:
    ModèleTirés(const Partie& partie, QObject* parent) : QAbstractListModel(parent), m_Partie(partie) {}
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_Partie.fn_Tirés().size());
    }
    QVariant data(const QModelIndex& index, int rôle) const override {
        if (!index.isValid() || index.row() >= rowCount()) return {};
        if (rôle == Qt::AccessibleDescriptionRole) return fn_PlaceDansListe(index.row(), rowCount());
        if (rôle != Qt::DisplayRole) return {};
        return QStringLiteral("%1").arg(m_Partie.fn_Tirés()[static_cast<std::size_t>(index.row())], 2, 10,
                                        QLatin1Char('0'));
    }
    void Actualise() {
        beginResetModel();
        endResetModel();
    }

private:
    const Partie& m_Partie;
};
