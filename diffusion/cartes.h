#pragma once
// The cards of the game in progress as the phones may look them up: each card's number and its 27
// cells, nothing else (no owner, no buyer). Made by the console as a game starts, never modified
// afterwards; the server answers one card at a time and bounds the lookups of each address.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <array>
#include <memory>
#include <mutex>
#include <unordered_map>

struct CartesPartie {
    // The card set (its numbers and cells) and the game played with it, as the snapshot carries them.
    QString idCartes;
    QString idPartie;
    // Card number (0..9999) -> the answer to its lookup, made once.
    QHash<int, QByteArray> réponses;
};

// The cells of one card, row by row (0 for an empty cell).
using CasesCarte = std::array<int, 27>;

// The lookups' set from the cards of a game: the first card of a number wins, as in the game.
// idPartie tells one game from the next one played with the same cards (a history name, a start time).
std::shared_ptr<const CartesPartie> fn_CartesPartie(const QList<QPair<int, CasesCarte>>& cartes,
                                                    const QString& idPartie);
// {"numero": "0042", "cases": [27 numbers row by row], "cartes": ..., "partie": ...}
QByteArray fn_JsonCarte(int numéro, const CasesCarte& cases, const QString& idCartes, const QString& idPartie);
// The number typed or asked for: 1 to 4 digits, nothing else ("0042", "42"); -1 otherwise.
int fn_NuméroDemandé(QStringView texte);

// At most `parMinute` lookups a minute from one address, spread evenly (a bucket refilled one lookup
// each 60/parMinute s). Thread-safe; the time is given by the caller in milliseconds.
class LimiteDemandes {
public:
    explicit LimiteDemandes(unsigned parMinute) : m_ParMinute(parMinute) {}
    // True when one more lookup from the address is allowed now (and counts it).
    bool fn_Accepte(quint32 adresse, qint64 maintenantMs);

private:
    struct Seau {
        double jetons;
        qint64 quand;
    };
    unsigned m_ParMinute;
    std::mutex m_Verrou;
    std::unordered_map<quint32, Seau> m_Seaux;
    qint64 m_DernierMénage = 0;
};
