/*
 * Turns a card typed by hand into one text line and stores it in the card file. fn_LigneSaisie
 * tests nothing itself: a cell value of 95 goes into the line unless fn_DéfautSaisie was asked
 * first. Enregistre_Carte then reads the whole file and either appends the line or rewrites the
 * file with the result of fn_Remplace. Lines are matched by the key fn_CléLigne takes from them.
 */
#include "cards/saisie.h"

#include "cards/lecture.h"
#include "common/texte.h"

QString fn_NuméroProposé(const QStringList& numéros) {
    if (numéros.isEmpty()) return QStringLiteral("0001");
    const QString dernier = numéros.last().trimmed();
    bool nombre = !dernier.isEmpty();
    for (QChar c : dernier) nombre = nombre && c >= u'0' && c <= u'9';
    // After "0041" this gives 42, so "0042" is proposed; after "12A" as the last of 7 entries it
    // gives 8.
    const int suivant = nombre ? dernier.toInt() + 1 : static_cast<int>(numéros.size()) + 1;
    return suivant > 9999 ? QString() : fn_NuméroQuatreChiffres(suivant);
}

// Only the last four characters are kept: "12345" becomes "2345", and "7" gets three spaces in
// front.
QString fn_NuméroAligné(const QString& numéro) { return numéro.right(4).rightJustified(4, u' '); }

QString fn_LigneSaisie(const QString& numéro, const std::array<QString, k_NbCases>& cases) {
    QString ligne = fn_NuméroAligné(numéro);
    for (const QString& c : cases) {
        ligne += u' ';
        ligne += fn_DeuxChiffres(fn_ValeurNumérique(c) % 100);
    }
    return ligne;
}

QString fn_DéfautSaisie(const std::array<QString, k_NbCases>& cases, int* caseFautive) {
    std::array<int, 100> vueÀ{};  // number -> the cell that holds it first, 0 for none
    for (int k = 1; k <= k_NbCases; ++k) {
        // The same remainder as in fn_LigneSaisie, so the value checked is the value written; it
        // also keeps n below the size of vueÀ.
        const int n = fn_ValeurNumérique(cases[static_cast<std::size_t>(k - 1)]) % 100;
        // Empty cells must not reach the search for doubles, or the second one would be refused.
        if (n == 0) continue;
        auto refuse = [&](const QString& raison) {
            if (caseFautive) *caseFautive = k;
            return raison;
        };
        if (n > 90)
            return refuse(QStringLiteral("La case %1 contient %2 : une carte ne porte que des numéros de 1 à 90. "
                                         "Corrigez-la avant d'enregistrer la carte.")
                              .arg(k)
                              .arg(n));
        // With 45 in cells 5 and 14, vueÀ[45] is 5 when k reaches 14, so cell 14 is the one to
        // correct.
        if (const int première = vueÀ[static_cast<std::size_t>(n)])
            return refuse(QStringLiteral("Le numéro %1 est tapé deux fois, dans les cases %2 et %3 : une carte ne "
                                         "porte chaque numéro qu'une fois. Corrigez la case %3 avant d'enregistrer "
                                         "la carte.")
                              .arg(n)
                              .arg(première)
                              .arg(k));
        vueÀ[static_cast<std::size_t>(n)] = k;
    }
    return {};
}

Conformité fn_Conformité(int k, int valeur) {
    if (valeur <= 0) return Conformité::NonVérifiée;
    const int c = fn_ColonneDeCase(k);
    if (valeur > fn_DernierDeColonne(c)) return Conformité::TropHaute;
    // Column 3 starts at 20, so 19 is too low there; column 1 gets the bound 0, which no value
    // reaching this test is under.
    if (valeur < 10 * (c - 1)) return Conformité::TropBasse;
    return Conformité::Acceptée;
}

QStringList fn_Remplace(QStringList lignes, const QString& ligne) {
    const QStringView clé = fn_CléLigne(ligne);
    for (QString& l : lignes)
        if (fn_CléLigne(l) == clé) {
            l = ligne;
            // Stopping at the first match leaves later lines with the same number as they are.
            return lignes;
        }
    lignes.append(ligne);
    return lignes;
}

bool Enregistre_Carte(const QString& chemin, const QString& ligne, QString* erreur) {
    const auto texte = fn_LisTexte(chemin);
    if (!texte) {
        if (erreur)
            *erreur = fn_MessageLectureImpossible(chemin) + QStringLiteral(" La carte n'a pas été enregistrée.");
        return false;
    }
    const QStringList lignes = fn_DécoupeLignes(*texte);
    bool présente = false;
    for (const QString& l : lignes) présente = présente || fn_CléLigne(l) == fn_CléLigne(ligne);
    // A last line without its line break (left by an editor) would be glued to the new one.
    const bool finOuverte = !texte->isEmpty() && !texte->endsWith(u'\n') && !texte->endsWith(u'\r');
    // Appending leaves the existing lines alone, so a faulty line elsewhere in the file does not
    // block a new card.
    if (!présente && !finOuverte) return fn_AjouteLignes(chemin, {ligne}, erreur);

    if (const auto fautive = fn_PremièreLigneFautive(lignes)) {
        if (erreur)
            *erreur = fn_MessageLigneFautive(chemin, *fautive,
                                             QStringLiteral("Le fichier n'a pas été modifié : corrigez cette ligne "
                                                            "avec un éditeur de texte, puis enregistrez à nouveau."));
        return false;
    }
    // A new number also comes here when the last line was left open: fn_Remplace then adds it at
    // the end of the list.
    return fn_ÉcrisLignes(chemin, fn_Remplace(lignes, ligne), erreur);
}
