#pragma once
// The pre-sale bookkeeping of one card file: the card numbers of the file, the coherence report of the
// owner lines against them, the list of purchases, and the confirmation of one buyer, which writes the
// player file and the card-owner file together.
#include "presale/joueurs.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>

// The characters of a text that the Windows-1252 files cannot hold, each once, in order; empty when the
// text can be written as it is.
QString fn_HorsAnsi(const QString& texte);

// The entries of the coherence report, in the order of a sorted list: cards that the card file does not
// hold, cards given to two players or more, owner lines whose key names no player, player lines that
// are not complete. Empty when everything is coherent.
QStringList fn_RapportCohérence(const Registre& registre, const QStringList& numérosCartons);
// The report file: date and title, the warning, a line of dashes, then the entries.
QStringList fn_LignesRapport(const QDateTime& quand, const QString& nomFichier, const QStringList& entrées);
inline const QString k_FichierRapport = QStringLiteral("Rapport de vérification.txt");

// One entry per card bought: "N TAB Nom TAB Rue TAB CP TAB Ville TAB" ("N TAB" for a key without a
// player), sorted, so by card number.
QStringList fn_ListeAchats(const Registre& registre);
// The file of purchases: its header, then the entries.
QStringList fn_LignesAchats(const QStringList& entrées);
inline const QString k_FichierAchatsTxt = QStringLiteral("Achats réalisés lors de la pré-vente.txt");
inline const QString k_FichierAchatsCsv = QStringLiteral("Achats réalisés lors de la pré-vente.csv");

// A buyer's 4-character card numbers as they are read back: runs of following numbers as ranges, without
// leading zeros, in the order they were typed ("0013 0014 0015 0025" reads "13-15 25").
QString fn_TexteCartes(const QStringList& cartes);

// What the pre-sale tells while cards are typed: the cards that the card file does not hold, and those that
// another buyer already owns (with that buyer's name).
struct AvisCartes {
    QStringList absentes;
    QStringList prises;  // "0105 (Dupont Alain)"
    bool fn_Vide() const { return absentes.isEmpty() && prises.isEmpty(); }
};
AvisCartes fn_AvisCartes(const Registre& registre, const QSet<QString>& numérosFichier, const QStringList& cartes,
                         const QString& clé);
// The French sentences of the notice, one per line, quoting at most a few numbers.
QString fn_TexteAvis(const AvisCartes& avis);

// Confirms one buyer: the player line of `clé` replaced by `ligneJoueur`, the owner line of `clé`
// replaced by `ligneVente` (removed when it is empty), both files written together, all or nothing
// even across a crash, so that the two files never disagree. When they cannot be written the registry
// and both files stay as they were: false then, with the French explanation in *erreur.
bool fn_EnregistreAcheteur(Registre& registre, const QString& fichierCartons, const QString& clé,
                           const QString& ligneJoueur, const QString& ligneVente, QString* erreur);
