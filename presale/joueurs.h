#pragma once
// Players (buyers) and card owners of one window: the player file "fichier_joueurs.txt" and the
// card-owner file beside each card file. Both lists stay sorted like a sorted list box (whole line,
// case-insensitive, locale collation); lookups by key and by card number go through indexes kept in
// step with the lists.
#include <QCollator>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

// Fields of a player line: Nom TAB Rue TAB CP TAB Ville TAB Clé (5 capital letters, last on the line).
struct Joueur {
    QString nom, rue, cp, ville, clé;
};
Joueur fn_LisJoueur(const QString& ligne);
// Empty when every field can be written; otherwise the French reason to refuse the player: a field
// holding a TAB or a line break (they separate fields and records), or a character that
// Windows-1252 cannot hold.
QString fn_ErreurJoueur(const Joueur& joueur);
// The line of the player; a TAB or line break left in a field becomes a space.
QString fn_LigneJoueur(const Joueur& joueur);

// One card-owner line: the buyer's key, a space, the 4-character card numbers separated by a space.
struct Vente {
    QString clé;
    QStringList cartes;
};
Vente fn_LisVente(const QString& ligne);

class Registre {
public:
    // The lists compare with the user's locale (QLocale() when the registry is made).
    Registre();

    // Sorted lists, exactly as read (lines not trimmed; lines of nothing but spaces dropped).
    const QStringList& fn_Joueurs() const { return m_Joueurs; }
    const QStringList& fn_Propriétaires() const { return m_Propriétaires; }

    // The player file; a missing file leaves the list as it was.
    void charge_joueurs();
    bool Sauve_Joueurs(QString* erreur = nullptr) const;
    // The card-owner file of the given card file (its name with "txt" for "dat"). A line holds at
    // most 200 card numbers: a longer (damaged) line is cut, and fn_Avertissement says so.
    void charge_cartes(const QString& fichierCartons);
    bool Sauve_Cartes(const QString& fichierCartons, QString* erreur = nullptr) const;

    // Inserted at their sorted place.
    void Ajoute_Joueur(const QString& ligne);
    void Ajoute_Vente(const QString& ligne);
    void Supprime_SiExiste(const QString& clé);
    void SupprimeCarte_SiExiste(const QString& clé);

    // A new key of five capital letters, unique within the player list.
    QString fn_définisClé() const;
    struct Clarifié {
        QString ligne;  // the Vente line for the key
        bool tronqué = false;  // card numbers beyond the 200th were dropped
    };
    Clarifié fn_clarifie(const QString& saisi, const QString& clé) const;
    static QString fn_MessageTronqué();  // the warning shown when fn_clarifie dropped numbers

    QString fn_RendsNom(const QString& clé) const;
    QString fn_rendsNomLong(const QString& clé) const;
    // "(" + name + ") " of the owner of a 4-character card number, or empty.
    QString fn_AssocieNom(QStringView numéro) const;
    // Key of the first owner line (in list order) that holds the card number; null when none does.
    QString fn_CléPropriétaire(QStringView numéro) const;
    // Key of an owner of the 4-digit card number other than `clé`, the first in list order; null when the
    // card is nobody else's.
    QString fn_AutreCléPropriétaire(const QString& numéro, const QString& clé) const;
    // The owner's name, street, postcode and town joined by TABs (the long form without its final TAB).
    QString fn_NomLongSansClé(const QString& clé) const;

    // Empty, or the French explanation when the last charge_joueurs / charge_cartes found the file
    // but could not read it (the list was then left as it was).
    const QString& fn_ErreurLecture() const { return m_ErreurLecture; }
    // Empty, or the French warning when the last charge_cartes found a damaged file and cut it.
    const QString& fn_Avertissement() const { return m_Avertissement; }

    // Lines in the order of the registry's sorted lists (blank lines dropped).
    QStringList fn_TriéesCommeLesListes(const QStringList& lignes) const;

private:
    qsizetype fn_PlaceTriée(const QStringList& liste, const QString& ligne) const;
    QStringList fn_Triées(const QStringList& lignes) const;
    std::optional<QStringList> fn_Charge(const QString& chemin);
    std::optional<QStringList> fn_ChargeVentes(const QString& chemin);
    static bool fn_Sauve(const QString& chemin, const QStringList& lignes, QString* erreur);
    void Indexe_Joueurs();
    void Indexe_Propriétaires();

    QStringList m_Joueurs;
    QStringList m_Propriétaires;
    QCollator m_Collation;
    // Key (last five characters of the line) -> first player line of the list with that key.
    QHash<QString, QString> m_JoueurParClé;
    // Every four digits in a row in an owner line (its card numbers) -> first owner line of the list
    // that holds them.
    QHash<QString, QString> m_VenteParNuméro;
    // The same number -> the first owner line after that one with another key (a card sold twice).
    QHash<QString, QString> m_AutreVenteParNuméro;
    QString m_ErreurLecture;
    QString m_Avertissement;
};

QString fn_FichierJoueurs();  // G_CheminJoueurs + "fichier_joueurs.txt"
